#!/usr/bin/env python3
"""Plants single-line faults into a copy of the tree, one at a time, and runs the unit
and scripted tests against each: a fault that no test catches survives. A developer's
tool, not part of CI.

    python3 tests/mutation/plant_faults.py [--work DIR] [--only SUBSTRING] [-j N]

The copy and its build folder live under DIR (default /tmp/vlorp-faults); the first run
configures and builds once, each fault then rebuilds only what it touches (ninja, at most
-j6) and runs vlorp_tests without a filter. Prints each fault, whether it was caught and
by which test, then the survivors."""
import argparse
import os
import re
import shutil
import subprocess
import sys
import time

# (file, original text, faulty text, the rule the fault breaks). Each original text must
# stand exactly once in its file.
FAULTS = [
    # Pauses.
    ("game/pauses.h", "pauseBeforeChallengeText{4800,", "pauseBeforeChallengeText{4700,",
     "the pause before the challenge text is 4800 passes"),
    ("game/pauses.h", "pauseBeforeChallengeText{4800, CpuScaling::none}",
     "pauseBeforeChallengeText{4800, CpuScaling::added}",
     "the pause before the challenge text is not scaled"),
    ("game/pauses.h", "pauseBeforeLordCeremony{4800, CpuScaling::added}",
     "pauseBeforeLordCeremony{4800, CpuScaling::multiplied}",
     "the pause before the Lord ceremony adds the CPU factor (x for +)"),
    ("game/pauses.h", "pauseAfterLordMessage{5000,", "pauseAfterLordMessage{4800,",
     "the pause after the Lord message is factor + 5000"),
    ("game/pauses.h", "pauseBeforeKingCeremony{4800,", "pauseBeforeKingCeremony{5000,",
     "the pause before the King ceremony is factor + 4800"),
    ("game/pauses.h", "pauseAtExit{20, CpuScaling::multiplied}", "pauseAtExit{20, CpuScaling::added}",
     "the last pause multiplies the CPU factor (+ for x)"),
    ("game/pauses.h", "return cpuFactor + pause.passes;", "return cpuFactor * pause.passes;",
     "added pauses add the factor (x for +)"),
    ("game/pauses.h", "pauseAfterTitleFiles{1000,", "pauseAfterTitleFiles{100,",
     "the start-up pause after the title files is 1000 passes"),
    ("game/pauses.h", "pausePerTestColour{200, CpuScaling::none}",
     "pausePerTestColour{200, CpuScaling::multiplied}",
     "the colour test's pause is not scaled"),
    ("game/pauses.h", "return std::floor(speed * cpuFactor) + 1;",
     "return std::floor(speed * cpuFactor) + 2;", "the frame wait is floor(speed x factor) + 1"),
    ("game/pauses.h", "return std::floor(speed * cpuFactor) + 1;",
     "return std::ceil(speed * cpuFactor) + 1;", "the frame wait rounds down"),
    ("game/pauses.h", "pausePerExplosionRing{10,", "pausePerExplosionRing{20,",
     "each explosion ring waits factor + 10"),
    ("platform/time_and_chance/pacing.h", "passDuration = 10'000;", "passDuration = 10'100;",
     "a pass lasts 10 microseconds"),
    # The flight.
    ("game/target_flight.h", "stepsPerFrame = 20;", "stepsPerFrame = 19;", "20 steps per frame"),
    ("game/target_flight.h", "explosionRadius = 50;", "explosionRadius = 49;", "rings up to radius 50"),
    ("game/target_flight.h", "explosionAspect = 0.3F;", "explosionAspect = 0.4F;", "rings of aspect 0.3"),
    ("game/target_flight.cpp", "highestTop = 299;", "highestTop = 300;", "top from 1 to 299"),
    ("game/target_flight.cpp", "t.top = std::floor(p.random.nextRandom() * highestTop) + 1;",
     "t.top = std::floor(p.random.nextRandom() * highestTop) + 2;", "top = floor(r x 299) + 1"),
    ("game/target_flight.cpp", "t.colour = std::floor(p.random.nextRandom() * targetColours) + 1;",
     "t.colour = std::floor(p.random.nextRandom() * 13) + 1;", "colour = floor(r x 14) + 1"),
    ("game/target_flight.cpp", "visibleStandIn = 14;", "visibleStandIn = 13;",
     "yellow stands in for the sky colour"),
    ("game/target_flight.cpp", "&& !run.options.invisibleTargets)", "&& run.options.invisibleTargets)",
     "the stand-in only without invisible targets"),
    ("game/target_flight.cpp", "        t.colour = run.colours.skyColour;\n",
     "        t.colour = run.colours.groundColour;\n", "King challenge targets in the sky colour"),
    ("game/target_flight.cpp", "radius, run.colours.skyColour, explosionAspect",
     "radius, t.colour, explosionAspect", "shrinking rings in the sky colour"),
    ("game/target_flight.cpp", "const float centreY = t.top + 7.5F;",
     "const float centreY = t.top + 7.0F;", "the centre is top + 7.5, the half to even"),
    ("game/target_flight.cpp", "    p.mouse.showPointer();\n", "\n",
     "the pointer is shown at the first launch (never shown)"),
    ("game/start_up.cpp", "    p.mouse.reset();\n", "    p.mouse.reset();    p.mouse.showPointer();\n",
     "the pointer stays hidden before the first launch"),
    ("game/target_flight.cpp", "    p.text.locate(2, 1);\n", "    p.text.locate(1, 1);\n",
     "the hits line at row 2"),
    # Start-up.
    ("game/start_up.cpp", "if (p.keyboard.waitKey() == fastProcessorKey) {",
     "if (const std::string key = p.keyboard.waitKey(); p.text.print(key), key == fastProcessorKey) {",
     "the CPU question's key is not echoed"),
    ("game/start_up.cpp", "lastTestColour = 16;", "lastTestColour = 15;", "colour test 0 to 16"),
    ("game/start_up.cpp", "        p.text.locate(2, 1);\n", "        p.text.locate(3, 1);\n",
     "the colour test at row 2"),
    ("game/messages.h", "\"Press 1 if you have a pentium\"", "\"Press 1 if you have a Pentium\"",
     "the CPU question's text"),
    # The failure handler.
    ("game/messages.h", "\"Color error: No VGA detected \"", "\"Color error: No VGA detected\"",
     "the colour message ends in a blank"),
    ("game/run_game.cpp", "        platform.text.clearScreen();\n", "\n",
     "the handler clears the screen"),
    ("game/run_game.cpp", "    return 0;\n}", "    return 1;\n}", "exit status 0"),
    # Texts and colours.
    ("game/messages.h", "\"You wanna challange?\"", "\"You wanna challenge?\"", "the offer's text"),
    ("game/messages.h", "\"Hits :\";", "\"Hits:\";", "the hits line's text"),
    ("game/messages.h", "\"Play Again (Y/N)\"", "\"Play again (Y/N)\"", "the play-again question"),
    ("game/messages.h", "\"Uhh... do you have anything better to do?\"",
     "\"Uhh.. do you have anything better to do?\"", "the line before the King ceremony"),
    ("game/messages.h", "\"How many trees \"", "\"How many trees\"", "the trees question"),
    ("titles/screen_texts.h", "titleScreenName{10, 26,", "titleScreenName{10, 25,",
     "the title at row 10, column 26"),
    ("titles/screen_texts.h", "kingHolderLabel{12, 26, 14,", "kingHolderLabel{12, 26, 15,",
     "the King's line in colour 14"),
    ("titles/screen_texts.h", "announcementStart{2, 2, 7,", "announcementStart{2, 2, 15,",
     "the announcement in colour 7"),
    ("titles/screen_texts.h", "kingBanner{10, 21, 14,", "kingBanner{10, 22, 14,",
     "the King banner at column 21"),
    ("titles/screen_texts.h", "titleHoldersStarColour = 4;", "titleHoldersStarColour = 5;",
     "the title holders' star frame in colour 4"),
    ("titles/screen_texts.h", "kickedOut = \" kicked out \";", "kickedOut = \" kicked out\";",
     "the announcement's text"),
    ("game/run_state.h", "dayColours{9, 14, 10, 2};", "dayColours{9, 14, 10, 3};",
     "day trees in colour 2"),
    ("game/run_state.h", "nightColours{1, 15, 2, 10};", "nightColours{1, 15, 2, 11};",
     "night trees in colour 10"),
    ("game/game_options.cpp", "promptColours = 14;", "promptColours = 13;",
     "the prompt colour is floor(r x 14) + 1"),
    ("game/results.cpp", "{80, \"* General\"},", "{80, \"** General\"},", "band 8's title"),
    ("game/challenge_ladder.cpp", "challengeSpeed = 4;", "challengeSpeed = 5;",
     "challenge games at speed 4"),
    ("game/challenge_ladder.cpp", "topResultAbove = 90;", "topResultAbove = 89;",
     "a top result is above 90"),
    # Tunes.
    ("game/tunes.h", "\"L16O2G>C8EC8<AF8", "\"L16O2G>C8EC8<AG8", "the opening tune's sixth note"),
    ("game/tunes.h", "\"MBO0L32EFGEFDC\"", "\"MBO1L32EFGEFDC\"", "the hit tune's pitch"),
    ("game/tunes.h", "\"MBO0L32EFGEFDC\"", "\"O0L32EFGEFDC\"", "the hit tune switches to background"),
    ("game/tunes.h", "\"o0l16gl32gl16el32al8ge\"", "\"o0l16gl32gl16el32al8gd\"",
     "the miss tune's last note"),
    ("game/tunes.h", "\"o0l16gl32gl16el32al8ge\"", "\"o0l16gl32gl16el16al8ge\"",
     "the miss tune's fourth note's length"),
    # More of the flight, the questions, the ladder and the handler.
    ("game/target_flight.cpp", "radius <= explosionRadius; radius += 1)",
     "radius <= explosionRadius; radius += 2)", "the rings grow by 1"),
    ("game/target_flight.cpp", "const float centreX = t.left + 25;",
     "const float centreX = t.left + 24;", "the centre is left + 25"),
    ("game/target_flight.cpp", "escapeColumn = 640;", "escapeColumn = 639;",
     "a target escapes when left reaches 640"),
    ("game/start_up.cpp", "fastProcessorFactor = 1000;", "fastProcessorFactor = 100;",
     "the answer 1 gives CPU factor 1000"),
    ("game/game_options.cpp", "defaultTargetTotal = 10;", "defaultTargetTotal = 9;",
     "a total of 0 gives 10 targets"),
    ("game/game_options.cpp", "maxCloudsOrTrees = 300;", "maxCloudsOrTrees = 299;",
     "at most 300 clouds and trees"),
    ("game/challenge_ladder.cpp", "challengeTargets = 10;", "challengeTargets = 9;",
     "challenge games of 10 targets"),
    ("game/run_game.cpp", "        return titleFilesFailure;", "        return colourTestFailure;",
     "the title-files phase's message"),
    ("game/run_game.cpp", "            return;\n", "\n", "a key ends the message's hold"),
    ("titles/screen_texts.h", "lordBanner{10, 17, 15,", "lordBanner{10, 17, 14,",
     "the Lord banner and star frame in colour 15"),
    ("game/game_options.cpp", "p.text.setColour(promptColour);", "p.text.setColour(promptColour * 0 + 15);",
     "the questions, and the games played again, in the prompt colour"),
    ("game/tunes.h", "GA8B>C4\"", "GA8B>C8\"", "the opening tune's last note is a quarter"),
]

FAILED_TEST = re.compile(r"^\[  FAILED  \] (\w+\.\w+)", re.M)


def run(cmd, cwd, timeout=None, env=None):
    return subprocess.run(cmd, cwd=cwd, capture_output=True, text=True, timeout=timeout, env=env)


def prepare(work, source, jobs):
    tree, build = os.path.join(work, "tree"), os.path.join(work, "build")
    files = run(["git", "ls-files"], source).stdout.split()
    if os.path.isdir(tree):
        shutil.rmtree(tree)
    for name in files:
        os.makedirs(os.path.dirname(os.path.join(tree, name)) or tree, exist_ok=True)
        shutil.copy2(os.path.join(source, name), os.path.join(tree, name))
    if not os.path.isfile(os.path.join(build, "build.ninja")):
        launcher = ["-DCMAKE_CXX_COMPILER_LAUNCHER=ccache"] if shutil.which("ccache") else []
        configure = run(["cmake", "-S", tree, "-B", build, "-G", "Ninja",
                         "-DCMAKE_BUILD_TYPE=RelWithDebInfo", "-DVLORP_BENCHMARKS=OFF"]
                        + launcher, work)
        if configure.returncode != 0:
            sys.exit("configure failed:\n" + configure.stdout + configure.stderr)
    return tree, build


def build_and_test(tree, build, jobs):
    """None when the build fails, else the names of the failing tests ([] when all pass)."""
    made = run(["ninja", "-C", build, f"-j{jobs}", "vlorp_tests"], tree)
    if made.returncode != 0:
        return None
    env = dict(os.environ, VLORP_SOURCE_DIR=tree)
    try:
        tests = run([os.path.join(build, "vlorp_tests")], tree, timeout=300, env=env)
    except subprocess.TimeoutExpired:
        return ["(timed out)"]
    failed = FAILED_TEST.findall(tests.stdout)
    if tests.returncode != 0 and not failed:
        failed = [f"(exit status {tests.returncode})"]
    return sorted(set(failed))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--work", default="/tmp/vlorp-faults")
    parser.add_argument("--only", default="")
    parser.add_argument("-j", type=int, default=6)
    args = parser.parse_args()
    jobs = min(args.j, 6)
    source = run(["git", "rev-parse", "--show-toplevel"], os.getcwd()).stdout.strip()
    os.makedirs(args.work, exist_ok=True)
    tree, build = prepare(args.work, source, jobs)
    baseline = build_and_test(tree, build, jobs)
    if baseline != []:
        sys.exit(f"the unchanged tree does not pass: {baseline}")

    survivors, caught, broken = [], 0, 0
    for path, original, faulty, rule in FAULTS:
        if args.only and args.only not in rule and args.only not in path:
            continue
        target = os.path.join(tree, path)
        text = open(target).read()
        if text.count(original) != 1:
            print(f"SKIP  {path}: the original text stands {text.count(original)} times: {original!r}")
            continue
        started = time.monotonic()
        open(target, "w").write(text.replace(original, faulty))
        try:
            failed = build_and_test(tree, build, jobs)
        finally:
            open(target, "w").write(text)
            os.utime(target)
        took = time.monotonic() - started
        if failed is None:
            broken += 1
            print(f"BUILD {rule}  [{path}] does not build")
        elif failed:
            caught += 1
            shown = ", ".join(failed[:3]) + (f" and {len(failed) - 3} more" if len(failed) > 3 else "")
            print(f"CAUGHT {rule}  [{path}, {took:.0f} s] by {shown}")
        else:
            survivors.append((rule, path))
            print(f"SURVIVED {rule}  [{path}, {took:.0f} s]")
        sys.stdout.flush()
    run(["ninja", "-C", build, f"-j{jobs}", "vlorp_tests"], tree)  # back to the clean tree
    print(f"\n{caught + len(survivors) + broken} planted: {caught} caught, "
          f"{len(survivors)} survived, {broken} did not build")
    for rule, path in survivors:
        print(f"  survivor: {rule} [{path}]")
    return 1 if survivors else 0


if __name__ == "__main__":
    sys.exit(main())
