curb_bench(bench_frame DEPS curb_app)
