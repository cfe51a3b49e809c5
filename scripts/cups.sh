# shellcheck shell=bash
# A private print service for the tests: a CUPS scheduler with its own
# configuration, spool and socket under build/cups, and one raw queue,
# zidivir2-test, whose backend captures each job as a file. The machine's
# own scheduler and queues are left alone. Sourced by ./test, not run.
#
#   cups_start   starts it and exports CUPS_SERVER, CUPS_SERVERROOT and
#                ZIDIVIR2_PRINT_CAPTURE; on failure it says why, exports
#                ZIDIVIR2_PRINT_SETUP_ERROR and still returns 0 so the other
#                tests run (the print test then fails with that reason)
#   cups_stop    stops it

CUPS_ROOT="$PWD/build/cups"
CUPS_QUEUE=zidivir2-test
CUPS_PID_FILE="$CUPS_ROOT/cupsd.pid"
CUPS_SYSTEM_BIN=/usr/lib/cups

# The socket's path must fit a socket address (108 bytes); a deep checkout
# puts it under /tmp instead.
cups_socket_path() {
  local socket="$CUPS_ROOT/cups.sock"
  if [ "${#socket}" -gt 100 ]; then socket="/tmp/zidivir2-cups-$(id -u).sock"; fi
  echo "$socket"
}

cups_write_config() {
  local socket=$1
  cat >"$CUPS_ROOT/etc/cups-files.conf" <<EOF
ServerRoot $CUPS_ROOT/etc
ServerBin $CUPS_ROOT/bin
RequestRoot $CUPS_ROOT/spool
TempDir $CUPS_ROOT/spool/tmp
CacheDir $CUPS_ROOT/cache
StateDir $CUPS_ROOT/state
AccessLog $CUPS_ROOT/log/access_log
ErrorLog $CUPS_ROOT/log/error_log
PageLog $CUPS_ROOT/log/page_log
Printcap $CUPS_ROOT/state/printcap
CreateSelfSignedCerts no
EOF
  # Only the socket: no network port, no browsing, nobody to ask for a
  # password. Everything that talks to it is this test run.
  cat >"$CUPS_ROOT/etc/cupsd.conf" <<EOF
Listen $socket
Browsing No
WebInterface No
LogLevel info
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  JobPrivateAccess all
  JobPrivateValues none
  SubscriptionPrivateAccess all
  SubscriptionPrivateValues none
  <Limit All>
    Order allow,deny
    Allow all
  </Limit>
</Policy>
EOF
}

# ServerBin: the system's programs, with the capture backend added among
# the backends. cupsd runs only programs owned by root and writable by no
# one else, so the folders are made that way too.
cups_write_programs() {
  local entry
  mkdir -p "$CUPS_ROOT/bin/backend"
  for entry in "$CUPS_SYSTEM_BIN"/*; do
    [ "$(basename "$entry")" = backend ] && continue
    ln -s "$entry" "$CUPS_ROOT/bin/$(basename "$entry")"
  done
  for entry in "$CUPS_SYSTEM_BIN"/backend/*; do
    ln -s "$entry" "$CUPS_ROOT/bin/backend/$(basename "$entry")"
  done
  # Run with no arguments, a backend lists its devices; with them, it gets
  # the job on standard input (or in the sixth argument). The job lands
  # under a temporary name first so a reader never sees half of it.
  cat >"$CUPS_ROOT/bin/backend/capture" <<EOF
#!/bin/sh
jobs=$(printf '%q' "$CUPS_ROOT/jobs")
if [ \$# -eq 0 ]; then
  echo 'direct capture "Unknown" "Job capture"'
  exit 0
fi
if [ -n "\$6" ]; then exec <"\$6"; fi
cat >"\$jobs/.\$1.part" && chmod 0644 "\$jobs/.\$1.part" && mv "\$jobs/.\$1.part" "\$jobs/\$1.txt"
EOF
  # A backend that only its owner may run is run as root, so the capture
  # folder needs no other owner.
  chmod 0700 "$CUPS_ROOT/bin/backend/capture"
  chmod 0755 "$CUPS_ROOT/bin" "$CUPS_ROOT/bin/backend"
}

cups_setup_failed() {
  local reason=$1
  echo "cups: $reason; the print test will fail" >&2
  export ZIDIVIR2_PRINT_SETUP_ERROR="$reason (log: $CUPS_ROOT/log)"
}

cups_wait_for_scheduler() {
  local _
  for _ in $(seq 1 100); do
    [ "$(LC_ALL=C lpstat -r 2>/dev/null)" = "scheduler is running" ] && return 0
    kill -0 "$(cat "$CUPS_PID_FILE")" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

cups_start() {
  cups_stop
  local socket
  socket=$(cups_socket_path)
  export ZIDIVIR2_PRINT_CAPTURE="$CUPS_ROOT/jobs"
  export CUPS_SERVER="$socket"
  # Clients read client.conf and lpoptions here, not the machine's.
  export CUPS_SERVERROOT="$CUPS_ROOT/etc"
  unset ZIDIVIR2_PRINT_SETUP_ERROR PRINTER LPDEST

  if [ "$(id -u)" -ne 0 ]; then
    cups_setup_failed "the private print service needs root"
    return 0
  fi
  local program
  for program in cupsd lpadmin lpstat lp; do
    if ! command -v "$program" >/dev/null 2>&1; then
      cups_setup_failed "$program is not installed"
      return 0
    fi
  done

  rm -rf "$CUPS_ROOT"
  mkdir -p "$CUPS_ROOT"/{etc,spool/tmp,cache,state,log,jobs}
  rm -f "$socket"
  cups_write_config "$socket"
  cups_write_programs

  cupsd -f -c "$CUPS_ROOT/etc/cupsd.conf" -s "$CUPS_ROOT/etc/cups-files.conf" \
    >"$CUPS_ROOT/log/cupsd.out" 2>&1 </dev/null &
  echo $! >"$CUPS_PID_FILE"

  if ! cups_wait_for_scheduler; then
    cups_setup_failed "the private CUPS scheduler did not start"
    cups_stop
    return 0
  fi
  # Not made the default: a print dialog then starts on File, as it does on
  # a machine without printers, so other tests see the same dialog anywhere.
  if ! lpadmin -p "$CUPS_QUEUE" -E -v capture:/ -m raw >"$CUPS_ROOT/log/lpadmin.out" 2>&1; then
    cups_setup_failed "could not create the queue $CUPS_QUEUE: $(tr '\n' ' ' <"$CUPS_ROOT/log/lpadmin.out")"
    return 0
  fi
  echo "cups: private scheduler on $socket, queue $CUPS_QUEUE"
}

cups_stop() {
  [ -f "$CUPS_PID_FILE" ] || return 0
  local pid
  pid=$(cat "$CUPS_PID_FILE")
  rm -f "$CUPS_PID_FILE"
  # Only the scheduler this file started: a stale number may be reused.
  grep -qF "$CUPS_ROOT/etc/cupsd.conf" "/proc/$pid/cmdline" 2>/dev/null || return 0
  kill "$pid" 2>/dev/null || return 0
  local _
  for _ in $(seq 1 50); do
    kill -0 "$pid" 2>/dev/null || return 0
    sleep 0.1
  done
  kill -9 "$pid" 2>/dev/null || true
}
