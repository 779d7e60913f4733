curb_bench(bench_core DEPS curb_core)
