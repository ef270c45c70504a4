#!/usr/bin/env python3
"""End-to-end test of the Sinewhorl VST3 bundle in Debian's Ardour, run headless.

Steps, each bounded by a timeout so that a hanging DAW fails the test instead of stalling:
  1. ardour-vst3-scanner indexes the bundle (ardour7-lua only loads scanned VST3s).
  2. ardour7-lua, first process: new session, plug-in on a track, parameters set by name,
     audio rolled through it, session saved (ardour_session.lua, mode "create").
  3. The saved session must hold the plug-in's own state with the values in its own units.
  4. Ardour's private copies of the parameter values are removed from the session file.
  5. ardour7-lua, second process: session reloaded, values checked, audio rolled again.
Closing a session and opening another inside one ardour7-lua process hangs, hence one
process per session.

Everything Ardour and the plug-in write goes into a scratch folder (HOME and the XDG folders
point there), so a developer's own Ardour configuration is never read or touched.
"""

import argparse
import base64
import glob
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import xml.etree.ElementTree as ET

STEP_TIMEOUT_SECONDS = 60
SESSION_NAME = "sinewhorl-daw"
LUA_SUCCESS = "SINEWHORL-DAW: {} passed"
# Values set by ardour_session.lua, in the plug-in's units, keyed by parameter ID.
EXPECTED_SAVED_VALUES = {"Theta": 4.0, "Input Gain": 6.0}
SAVED_VALUE_TOLERANCE = 1e-3


class StepFailed(Exception):
    def __init__(self, step, reason, output=""):
        super().__init__(f"{step}: {reason}")
        self.step = step
        self.reason = reason
        self.output = output


def find_program(names, patterns):
    for name in names:
        path = shutil.which(name)
        if path:
            return path
    for pattern in patterns:
        hits = sorted(glob.glob(pattern), reverse=True)
        if hits:
            return hits[0]
    return None


def run_step(step, command, env, timeout=STEP_TIMEOUT_SECONDS):
    """Runs a command in its own process group; kills the whole group on timeout."""
    print(f"== {step}: {' '.join(command)}", flush=True)
    # Line-buffered output, so that a step killed on timeout still shows how far it got.
    if shutil.which("stdbuf"):
        command = ["stdbuf", "-oL", "-eL"] + command
    started = time.monotonic()
    process = subprocess.Popen(command, env=env, stdout=subprocess.PIPE,
                               stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL,
                               start_new_session=True, text=True, errors="replace")
    try:
        output, _ = process.communicate(timeout=timeout)
    except subprocess.TimeoutExpired:
        os.killpg(process.pid, signal.SIGKILL)
        output, _ = process.communicate()
        raise StepFailed(step, f"no result after {timeout} s, killed", output)
    elapsed = time.monotonic() - started
    if process.returncode != 0:
        raise StepFailed(step, f"exit status {process.returncode} after {elapsed:.1f} s", output)
    print(f"   done in {elapsed:.1f} s", flush=True)
    return output


def wait_until_bundle_is_in_the_past(bundle):
    """Ardour trusts its scan cache only when the cache file is newer than the plug-in, on a
    whole-second clock. A scan in the same second as the link (a build straight before the
    test) leaves a cache that Ardour ignores, so the plug-in would silently be missing."""
    newest = os.stat(bundle).st_mtime
    for folder, _, files in os.walk(bundle):
        for entry in [folder] + [os.path.join(folder, f) for f in files]:
            newest = max(newest, os.stat(entry).st_mtime)
    wait = int(newest) + 1 - time.time()
    if wait > 0:
        time.sleep(min(wait, 2.0))


def sinewhorl_processor(session_root):
    processors = [p for p in session_root.iter("Processor")
                  if p.get("type") == "vst3" and p.get("name") == "Sinewhorl"]
    if len(processors) != 1:
        raise StepFailed("saved session", f"{len(processors)} Sinewhorl processors in the session")
    return processors[0]


def saved_plugin_values(session_file):
    """The parameter values inside the state block the plug-in handed to Ardour."""
    processor = sinewhorl_processor(ET.parse(session_file).getroot())
    chunk = processor.find("vst3/chunk")
    if chunk is None or not (chunk.text or "").strip():
        raise StepFailed("saved session", "Ardour saved no state block for the plug-in")
    block = base64.b64decode(chunk.text)
    # The block wraps the plug-in's XML parameter tree; the VST3 client adds its own framing.
    start = block.find(b"<?xml")
    end = block.lower().find(b"</parameters>")
    if start < 0 or end < 0:
        raise StepFailed("saved session", f"no parameter tree in the {len(block)}-byte state block")
    text = block[start:end + len(b"</parameters>")].decode("utf-8")
    tree = ET.fromstring(text)
    return {param.get("id"): param.get("value") for param in tree.iter("PARAM")}, text


def check_saved_state(session_file):
    values, text = saved_plugin_values(session_file)
    for parameter_id, expected in EXPECTED_SAVED_VALUES.items():
        saved = values.get(parameter_id)
        if saved is None or abs(float(saved) - expected) > SAVED_VALUE_TOLERANCE:
            raise StepFailed("saved session",
                             f"'{parameter_id}' saved as {saved}, expected {expected}", text)
        print(f"   saved state holds '{parameter_id}' = {saved}")


def drop_host_parameter_copies(session_file):
    """Ardour saves every parameter value twice more next to the plug-in's state block and
    applies them on load, which would hide a plug-in that cannot restore its own state (and
    hosts that keep only the block would lose its settings). Without the copies, the values
    after the reload can only come from the plug-in."""
    tree = ET.parse(session_file)
    processor = sinewhorl_processor(tree.getroot())
    removed = 0
    state = processor.find("vst3")
    for port in state.findall("Port"):
        state.remove(port)
        removed += 1
    for control in processor.findall("Controllable"):
        processor.remove(control)
        removed += 1
    if removed == 0:
        raise StepFailed("saved session", "found none of Ardour's own parameter values to remove")
    tree.write(session_file, encoding="UTF-8", xml_declaration=True)
    print(f"   removed {removed} host-side parameter entries")


def vst3_scan_log(config_home):
    """Ardour's scan log entries for VST3s, useful when the plug-in did not show up."""
    path = os.path.join(config_home, "ardour7", "plugin_metadata", "scan_log")
    try:
        root = ET.parse(path).getroot()
    except (OSError, ET.ParseError):
        return "(no scan log)"
    entries = [e for e in root.iter("PluginScanLogEntry") if e.get("type") == "VST3"]
    return "\n".join(f"{e.get('path')}: result {e.get('scan-result')}\n{e.get('scan-log')}"
                     for e in entries) or "(no VST3 entries in the scan log)"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--bundle", required=True, help="path of Sinewhorl.vst3")
    parser.add_argument("--lua", required=True, help="path of ardour_session.lua")
    parser.add_argument("--keep", action="store_true", help="keep the scratch folder")
    args = parser.parse_args()

    bundle = os.path.abspath(args.bundle)
    if not os.path.isdir(bundle):
        print(f"FAIL: no plug-in bundle at {bundle}; build the Sinewhorl_VST3 target first")
        return 1
    lua_session = find_program(["ardour7-lua"], ["/usr/bin/ardour*-lua"])
    scanner = find_program([], ["/usr/lib/ardour7/ardour-vst3-scanner",
                                "/usr/lib/*/ardour7/ardour-vst3-scanner",
                                "/usr/lib/ardour*/ardour-vst3-scanner"])
    if not lua_session or not scanner:
        print("FAIL: Ardour's ardour7-lua or ardour-vst3-scanner is missing; "
              "tools/setup.sh installs Debian's 'ardour' package")
        return 1

    scratch = tempfile.mkdtemp(prefix="sinewhorl-daw-")
    home = os.path.join(scratch, "home")
    empty = os.path.join(scratch, "no-plugins")
    for folder in (home, empty):
        os.makedirs(folder)
    env = dict(os.environ)
    # Headless for sure, whatever session the test is started from.
    for variable in ("DISPLAY", "WAYLAND_DISPLAY"):
        env.pop(variable, None)
    env.update({
        "HOME": home,
        "XDG_CONFIG_HOME": os.path.join(home, ".config"),
        "XDG_CACHE_HOME": os.path.join(home, ".cache"),
        "XDG_DATA_HOME": os.path.join(home, ".local", "share"),
        "XDG_STATE_HOME": os.path.join(home, ".local", "state"),
        "VST3_PATH": os.path.dirname(bundle),
        # Other plug-ins installed on the machine only slow the start-up down.
        "LV2_PATH": empty,
        "LADSPA_PATH": empty,
        "LXVST_PATH": empty,
    })
    scanner_env = dict(env)
    scanner_env["LD_LIBRARY_PATH"] = os.path.dirname(scanner) + (
        ":" + env["LD_LIBRARY_PATH"] if env.get("LD_LIBRARY_PATH") else "")

    session_folder = os.path.join(scratch, "session")
    session_file = os.path.join(session_folder, SESSION_NAME + ".ardour")
    lua = os.path.abspath(args.lua)
    started = time.monotonic()
    try:
        wait_until_bundle_is_in_the_past(bundle)
        output = run_step("scan", [scanner, "--force", "--verbose", bundle], scanner_env)
        if "Found Plugin: Sinewhorl" not in output:
            raise StepFailed("scan", "the scanner did not report the plug-in", output)

        for mode in ("create", "reload"):
            if mode == "reload":
                check_saved_state(session_file)
                drop_host_parameter_copies(session_file)
            output = run_step(mode, [lua_session, lua, mode, session_folder, SESSION_NAME], env)
            if LUA_SUCCESS.format(mode) not in output:
                raise StepFailed(mode, "the Lua script did not finish", output)
            print("\n".join("   " + line for line in output.splitlines()
                            if not line.startswith("[")))
            if mode == "create" and not os.path.isfile(session_file):
                raise StepFailed(mode, f"no session file {session_file}", output)
    except StepFailed as failure:
        print(f"\nFAIL in step '{failure.step}': {failure.reason}")
        if failure.output:
            print("---- output ----")
            print(failure.output.rstrip())
            print("----------------")
        print("---- VST3 scan log ----")
        print(vst3_scan_log(env["XDG_CONFIG_HOME"]))
        print(f"Scratch folder kept for inspection: {scratch}")
        return 1

    print(f"PASS in {time.monotonic() - started:.1f} s")
    if args.keep:
        print(f"Scratch folder kept: {scratch}")
    else:
        shutil.rmtree(scratch, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
