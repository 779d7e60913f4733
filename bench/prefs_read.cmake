curb_bench(bench_prefs_read DEPS curb_prefs curb_core)
