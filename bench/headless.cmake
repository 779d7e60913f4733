curb_bench(bench_headless DEPS curb_app)
