curb_bench(bench_crowd DEPS curb_app)
