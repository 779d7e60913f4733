curb_bench(bench_scene_load DEPS curb_app)
