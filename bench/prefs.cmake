curb_bench(bench_prefs DEPS curb_prefs curb_core SQLite::SQLite3)
