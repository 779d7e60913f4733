curb_bench(bench_physics DEPS curb_physics)
