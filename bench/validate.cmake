curb_bench(bench_validate DEPS curb_scene)
