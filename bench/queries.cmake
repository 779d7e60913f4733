curb_bench(bench_queries DEPS curb_app)
