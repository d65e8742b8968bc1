# Sourced by the scripts that set up, build and pack: each phase is one line
# on standard error that says what it does; the tools' own output (apt's,
# dpkg's, CMake's, the compiler's) goes into a log file that the line names,
# and the log's end is shown only when a step fails.
#
#   . scripts/steps.sh
#   steps_log NAME                # the log build-logs/NAME.log, emptied
#   say TEXT                      # one line, "NAME: TEXT"
#   step TEXT COMMAND...          # says TEXT, runs COMMAND into the log
#   build_step TEXT COMMAND...    # the same for a build: with the build
#                                 # tool's [N/M] as its progress, on the
#                                 # same line on a terminal, else a line
#                                 # every 10 s
# A failed step ends the script with the step's exit status.
steps_name=$(basename "$0")
steps_log_file=/dev/null

steps_log() {
  mkdir -p build-logs
  steps_log_file=build-logs/$1.log
  : >"$steps_log_file"
}

say() { echo "$steps_name: $*" >&2; }

# Shows the end of the log and ends the script with status $1.
steps_fail() {
  local status=$1 what=$2
  say "failed: $what (exit status $status); the end of $steps_log_file:"
  tail -n 40 "$steps_log_file" | sed 's/^/  | /' >&2
  exit "$status"
}

step() {
  local what=$1
  shift
  say "$what (log: $steps_log_file)"
  local status=0
  "$@" >>"$steps_log_file" 2>&1 || status=$?
  [ "$status" -eq 0 ] || steps_fail "$status" "$what"
}

# Reads the build tool's lines and shows its latest [N/M].
steps_progress() {
  local line figure last=$SECONDS shown=false
  while IFS= read -r line; do
    [[ $line =~ ^\[([0-9]+/[0-9]+)\] ]] || continue
    figure=${BASH_REMATCH[1]}
    if [ -t 2 ]; then
      printf '\r  [%s]' "$figure" >&2
      shown=true
    elif [ $((SECONDS - last)) -ge 10 ]; then
      echo "  [$figure]" >&2
      last=$SECONDS
    fi
  done
  if $shown; then printf '\n' >&2; fi
}

build_step() {
  local what=$1
  shift
  say "$what (log: $steps_log_file)"
  local status_file
  status_file=$(mktemp)
  { "$@" 2>&1 && echo 0 >"$status_file" || echo $? >"$status_file"; } |
    tee -a "$steps_log_file" | steps_progress
  local status
  status=$(cat "$status_file")
  rm -f "$status_file"
  [ "$status" -eq 0 ] || steps_fail "$status" "$what"
}
