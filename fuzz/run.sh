#!/usr/bin/env bash
# Runs fuzz targets from the `fuzz` preset's build on their seed corpora.
#   fuzz/run.sh SECONDS [NAME...]   (all targets when no NAME is given)
# New inputs go to build/fuzz/corpus/NAME, findings to build/fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:?seconds per target}
shift
names=("$@")
[ ${#names[@]} -gt 0 ] || names=(image_decode region_data guid_text text_to_integer code_page save_parameters)
export LSAN_OPTIONS="suppressions=$PWD/fuzz/lsan.supp"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
mkdir -p build/fuzz/findings
# An image may decode to 256 MB (the decoder's budget), which the engine and
# the target then copy and convert a few times; under ASan, with its
# quarantine, that is near 2 GB of memory in use, so the limit on the whole
# is above it. No single allocation may exceed a gigabyte: that is a size
# taken from the input's word, not from the pixels it holds.
for name in "${names[@]}"; do
  mkdir -p "build/fuzz/corpus/$name"
  build/fuzz/bin/"${name}_fuzzer" -max_total_time="$seconds" -timeout=60 -max_len=65536 -print_final_stats=1 \
    -rss_limit_mb=4096 -malloc_limit_mb=1024 \
    -artifact_prefix="build/fuzz/findings/${name}-" "build/fuzz/corpus/$name" "fuzz/corpus/$name"
done
