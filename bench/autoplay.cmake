curb_bench(bench_autoplay DEPS curb_app)
