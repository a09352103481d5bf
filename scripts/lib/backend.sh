# Starts the backend stand-in on a free loopback port and points the program
# at it. Sourced by scripts/run and scripts/bench, from the repository root,
# after the release preset is built and the development certificates exist.
#
#   start_backend DIR   runs the stand-in with its log and event store in DIR;
#                       sets backend_pid and exports the QUORLIN_BACKEND_*
#                       and QUORLIN_CLIENT_CERT* settings of the program
#   stop_backend        stops it (harmless when it is not running)

start_backend() {
  local dir=$1 root bin certs log port=""
  root=$(pwd)
  bin="$root/build/release/bin"
  certs="$root/certs"
  mkdir -p "$dir"
  log="$dir/backend.log"
  "$bin/quorlin_backend" --port 0 --certs "$certs" --content "$root/content" \
    --settings "$root/apps/backend/settings.json" --events-db "$dir/events.sqlite" >"$log" 2>&1 &
  backend_pid=$!
  # The backend prints the port it was given once it listens.
  for _ in $(seq 1 100); do
    port=$(sed -n 's/.*listening on https:\/\/127\.0\.0\.1:\([0-9]*\).*/\1/p' "$log" | head -n 1)
    [ -n "$port" ] && break
    if ! kill -0 "$backend_pid" 2>/dev/null; then
      echo "the backend stand-in did not start:" >&2
      cat "$log" >&2
      return 1
    fi
    sleep 0.1
  done
  if [ -z "$port" ]; then
    echo "the backend stand-in did not report its port within 10 s (see $log)" >&2
    return 1
  fi
  export QUORLIN_BACKEND_URL="https://127.0.0.1:$port"
  export QUORLIN_BACKEND_CA="$certs/ca.pem"
  export QUORLIN_CLIENT_CERT="$certs/client.p12"
  QUORLIN_CLIENT_CERT_PASSWORD=$(cat "$certs/client.password")
  export QUORLIN_CLIENT_CERT_PASSWORD
}

stop_backend() {
  if [ -n "${backend_pid:-}" ] && kill -0 "$backend_pid" 2>/dev/null; then
    kill -TERM "$backend_pid" 2>/dev/null || true
    wait "$backend_pid" 2>/dev/null || true
  fi
}
