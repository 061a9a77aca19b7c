#!/usr/bin/env bash
# Installs the module into a fresh prefix, builds examples/host against that prefix alone, and
# runs one visit through it against the demo backend, started as a process of its own.
# Arguments: <build dir> <source dir> <demo backend executable>
set -euo pipefail
build=$1 source=$2 backend=$3
work=$(mktemp -d)
trap 'kill "${backend_pid:-}" 2>/dev/null || true; rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/prefix" --component NuvraModule >/dev/null
test -f "$work/prefix/lib/cmake/NuvraModule/NuvraModuleConfigVersion.cmake"
test -f "$work/prefix/include/nuvra/app/module.h"

cmake -S "$source/examples/host" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_PREFIX_PATH="$work/prefix" >/dev/null
cmake --build "$work/build" >/dev/null

"$backend" --port 0 --api-key demo-api-key >"$work/backend.out" 2>&1 &
backend_pid=$!
for _ in $(seq 50); do [ -s "$work/backend.out" ] && break; sleep 0.1; done
url=$(head -1 "$work/backend.out")

QT_QPA_PLATFORM=offscreen timeout 60 "$work/build/nuvra-example-host" --backend "$url" \
  --api-key demo-api-key --start-page assessments --leave-when-shown assessmentCard \
  >"$work/host.out" 2>"$work/host.err"
cat "$work/host.out"
expected='getResult accepted
receiveResult {"assessmentsStarted":0,"assessmentsSubmitted":0,"exercisesViewed":0,"workoutsStarted":0,"workoutsCompleted":0}
closed'
if [ "$(cat "$work/host.out")" != "$expected" ]; then
  echo "unexpected output; stderr:" >&2
  cat "$work/host.err" >&2
  exit 1
fi
