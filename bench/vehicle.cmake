curb_bench(bench_vehicle DEPS game_vehicle curb_app)
