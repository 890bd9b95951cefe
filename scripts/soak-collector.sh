#!/usr/bin/env bash
# Long headless autoplay run under the sanitizers against a slow loopback collector, then checks:
# no sanitizer report, no id received twice (nor two ids for one event), and every event in the
# data folder's files received by the collector, set aside as refused, or still waiting in the outbox.
#
#   scripts/soak-collector.sh [seconds]        (default 600 simulated seconds)
# Settings: SOAK_BIN (default build/test/snake, the sanitizer build), SOAK_DELAY (seconds before each
# answer, default 4), SOAK_REFUSE_POST (the n-th post of each stream is refused with 400 for good;
# 0 for none, default 3), SOAK_ALLOW_REPEATS=1 (a delay past the sender's time-out makes the collector
# keep batches whose answer the game never saw; their ids may then come again and are only counted),
# SOAK_DIR (work folder, default a fresh temporary one).
set -uo pipefail
cd "$(dirname "$0")/.."

SECONDS_TO_RUN="${1:-600}"
BIN="${SOAK_BIN:-build/test/snake}"
DELAY="${SOAK_DELAY:-4}"
REFUSE_POST="${SOAK_REFUSE_POST:-3}"
ALLOW_REPEATS="${SOAK_ALLOW_REPEATS:-0}"
WORK="${SOAK_DIR:-$(mktemp -d /tmp/snake-soak.XXXXXX)}"
mkdir -p "$WORK/data"

if [ ! -x "$BIN" ]; then
  echo "soak: no snake binary at $BIN; build it first:" >&2
  echo "  cmake --build build/test -j4 --target snake" >&2
  exit 2
fi

COLLECTOR_PID=""
cleanup() {
  if [ -n "$COLLECTOR_PID" ]; then kill "$COLLECTOR_PID" 2>/dev/null; wait "$COLLECTOR_PID" 2>/dev/null; fi
}
trap cleanup EXIT

# The collector: answers each POST after SOAK_DELAY seconds, keeps every event it is given (before
# answering, as a real one commits first), refuses the n-th post of each stream with 400.
cat >"$WORK/collector.py" <<'PY'
import http.server, json, sys, threading, time, urllib.parse

delay, refuse_post, out_path, port_path = float(sys.argv[1]), int(sys.argv[2]), sys.argv[3], sys.argv[4]
lock = threading.Lock()
posts = {}

class Handler(http.server.BaseHTTPRequestHandler):
    def do_POST(self):
        stream = urllib.parse.parse_qs(urllib.parse.urlparse(self.path).query).get("stream", ["?"])[0]
        body = self.rfile.read(int(self.headers.get("Content-Length", "0") or 0))
        with lock:
            posts[stream] = posts.get(stream, 0) + 1
            number = posts[stream]
        refused = number == refuse_post
        try:
            events = json.loads(body)
        except ValueError:
            events = None
        with lock, open(out_path, "a") as out:
            out.write(json.dumps({"stream": stream, "post": number, "refused": refused,
                                  "started": time.time(), "events": events}) + "\n")
        time.sleep(delay)
        try:
            self.send_response(400 if refused else 200)
            self.send_header("Content-Length", "2")
            self.end_headers()
            self.wfile.write(b"{}")
        except OSError:
            pass  # the game gave up on this post

    def log_message(self, *args):
        pass

server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
server.daemon_threads = True
with open(port_path, "w") as f:
    f.write(str(server.server_address[1]))
server.serve_forever()
PY

rm -f "$WORK/port" "$WORK/received.jsonl"
python3 "$WORK/collector.py" "$DELAY" "$REFUSE_POST" "$WORK/received.jsonl" "$WORK/port" &
COLLECTOR_PID=$!
for _ in $(seq 100); do [ -s "$WORK/port" ] && break; sleep 0.1; done
if [ ! -s "$WORK/port" ]; then echo "soak: the collector did not start" >&2; exit 2; fi
URL="http://127.0.0.1:$(cat "$WORK/port")/collect"

echo "soak: $SECONDS_TO_RUN simulated seconds, collector $URL answering after ${DELAY}s, refusing post $REFUSE_POST, work folder $WORK"
START=$(date +%s)
SNAKE_DATA_DIR="$WORK/data" SNAKE_ANALYTICS_URL="$URL" SNAKE_ATTRIBUTION_URL="$URL" \
  ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:${ASAN_OPTIONS:-}" \
  UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}" \
  "$BIN" --headless --autoplay --seconds "$SECONDS_TO_RUN" >"$WORK/snake.out" 2>"$WORK/snake.err"
RC=$?
echo "soak: snake exited $RC after $(( $(date +%s) - START )) s of real time"
sleep "$(python3 -c "print(float('$DELAY') + 1)")"  # let answers still on their way be written down

python3 - "$WORK" "$RC" "$ALLOW_REPEATS" <<'PY'
import json, os, re, sys
work, rc, allow_repeats = sys.argv[1], int(sys.argv[2]), sys.argv[3] == "1"
data = os.path.join(work, "data")
failures = []

def lines(path):
    out = []
    if not os.path.exists(path):
        return out
    with open(path) as f:
        for n, line in enumerate(f, 1):
            if not line.strip():
                continue
            try:
                out.append(json.loads(line))
            except ValueError:
                failures.append(f"{path}:{n} is not JSON")
    return out

errors = open(os.path.join(work, "snake.err"), errors="replace").read()
reports = re.findall(r"(ERROR: (?:Address|Leak|Thread|Memory)Sanitizer[^\n]*|runtime error:[^\n]*)", errors)
if reports:
    failures.append(f"{len(reports)} sanitizer report(s), first: {reports[0]}")
if rc != 0:
    failures.append(f"snake exit code {rc}")

posts = lines(os.path.join(work, "received.jsonl"))
for stream in ("analytics", "attribution"):
    logged = lines(os.path.join(data, f"{stream}.jsonl"))
    aside = lines(os.path.join(data, f"{stream}.refused.jsonl"))
    waiting = [e for e in lines(os.path.join(data, f"{stream}-outbox.jsonl")) if "name" in e]
    got = {}
    repeats = 0
    kept_posts = [p for p in posts if p["stream"] == stream]
    for post in kept_posts:
        if post["refused"] or not isinstance(post["events"], list):
            continue
        for event in post["events"]:
            key = event.get("id")
            if key is None:
                failures.append(f"{stream}: an event without id: {event}")
                continue
            if key in got:
                repeats += 1
                if got[key] != event:
                    failures.append(f"{stream}: id {key} came with two different events")
            else:
                got[key] = event
    by_content = {}
    for key, event in got.items():
        content = json.dumps({k: v for k, v in event.items() if k != "id"}, sort_keys=True)
        by_content.setdefault(content, []).append(key)
    twice = [keys for keys in by_content.values() if len(keys) > 1]
    ids = [e.get("id") for e in logged]
    aside_ids = {e.get("id") for e in aside}
    waiting_ids = {e.get("id") for e in waiting}
    missing = [i for i in ids if i not in got and i not in aside_ids and i not in waiting_ids]
    refused_posts = sum(1 for p in kept_posts if p["refused"])
    print(f"soak: {stream}: {len(logged)} events logged, {len(kept_posts)} posts "
          f"({refused_posts} refused), {len(got)} ids received, {repeats} repeated, "
          f"{len(aside)} set aside, {len(waiting)} waiting in the outbox, {len(missing)} missing")
    if len(set(ids)) != len(ids):
        failures.append(f"{stream}: the log holds an id twice")
    if None in ids:
        failures.append(f"{stream}: a logged event has no id")
    if repeats and not allow_repeats:
        failures.append(f"{stream}: {repeats} event(s) received twice under the same id")
    if twice:
        failures.append(f"{stream}: {len(twice)} event(s) received under two ids, e.g. {twice[0]}")
    if missing:
        failures.append(f"{stream}: {len(missing)} logged event(s) neither received, set aside nor waiting")
    unexpected = [k for k in got if k not in set(ids)]
    if unexpected:
        failures.append(f"{stream}: {len(unexpected)} received id(s) not in the log")
    if not logged:
        failures.append(f"{stream}: no events at all (the run did not exercise the collector)")

if failures:
    for f in failures:
        print("soak: FAIL: " + f)
    sys.exit(1)
print("soak: OK")
PY
