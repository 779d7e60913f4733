curb_bench(bench_prefs DEPS curb_prefs SQLite::SQLite3)
