"""The pieces of bench/report: the benchmarks' figures and those taken from outside."""
