# Building from the project's commands. Sourced by scripts/test, scripts/run
# and scripts/fuzz, from the repository root.
#
#   build_jobs             prints how many compile jobs to run at once:
#                          QUORLIN_BUILD_JOBS when set, otherwise one per
#                          core, but no more than the free memory holds
#                          (about 1.5 GiB per job; a sanitizer build of a
#                          large file takes that much)
#   build_preset P [ARGS]  configures and builds preset P (ARGS go to the
#                          build, e.g. --target); the compiler's output goes
#                          to build/P.build.log, and its end is printed when
#                          the build fails, so a failed build never passes
#                          unseen

build_jobs() {
  if [ -n "${QUORLIN_BUILD_JOBS:-}" ]; then
    echo "$QUORLIN_BUILD_JOBS"
    return
  fi
  local cores mem_kib by_memory
  cores=$(nproc)
  mem_kib=$(sed -n 's/^MemAvailable: *\([0-9]*\) kB/\1/p' /proc/meminfo 2>/dev/null || true)
  if [ -z "$mem_kib" ]; then
    echo "$cores"
    return
  fi
  by_memory=$((mem_kib / 1572864))
  [ "$by_memory" -lt 1 ] && by_memory=1
  if [ "$by_memory" -lt "$cores" ]; then echo "$by_memory"; else echo "$cores"; fi
}

build_preset() {
  local preset=$1 log
  shift
  mkdir -p build
  log="build/$preset.build.log"
  if ! cmake --preset "$preset" >"$log" 2>&1; then
    echo "build: configuring preset $preset failed; the end of $log:" >&2
    tail -n 40 "$log" >&2
    return 1
  fi
  if ! cmake --build --preset "$preset" -j "$(build_jobs)" "$@" >>"$log" 2>&1; then
    echo "build: preset $preset failed; the end of $log:" >&2
    grep -n -E 'error|Error|FAILED|Killed' "$log" | head -n 30 >&2 || true
    tail -n 40 "$log" >&2
    return 1
  fi
}
