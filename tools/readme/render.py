#!/usr/bin/env python3
"""Renders the README's pictures with the game itself: one phone-sized screenshot per scenario file in
scenes/ (each file ends in a `screenshot NAME.png` line) and an animated WebP of ten seconds of
autoplay. The game draws headless frames only when asked for a screenshot, so the animation is made of
runs of the same seed stopped one frame step later each, which replay the same game.

    render.py --binary build/release/bladespin --out docs/pictures
"""
import argparse
import concurrent.futures
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

from PIL import Image

HERE = Path(__file__).resolve().parent
SCENES = HERE / "scenes"
# The profile the animation starts from; not a picture of its own.
AUTOPLAY_START = "autoplay-start.scn"


def run(command: list, cwd: Path) -> None:
    result = subprocess.run(command, cwd=cwd, capture_output=True, text=True)
    if result.returncode != 0:
        sys.exit(f"{' '.join(map(str, command))} failed ({result.returncode}):\n{result.stderr[-3000:]}")


def render_scene(binary: Path, scene: Path, work: Path, out: Path) -> Path:
    folder = work / scene.stem
    folder.mkdir()
    run([binary, "--headless", "--log-level", "warn", "--data-dir", folder / "data", "--script", scene], folder)
    pictures = list(folder.glob("*.png"))
    if len(pictures) != 1:
        sys.exit(f"{scene.name} made {len(pictures)} screenshots, expected one")
    target = out / pictures[0].name
    Image.open(pictures[0]).convert("RGB").save(target, optimize=True)
    return target


def render_frame(binary: Path, profile: Path, work: Path, seed: int, frames: int) -> Path:
    folder = work / f"frame-{frames:05d}"
    shutil.copytree(profile, folder / "data")
    picture = folder / "frame.png"
    # Interstitials would fill the short animation with an ad.
    run([binary, "--headless", "--log-level", "warn", "--autoplay", "--no-interstitials", "--seed", str(seed),
         "--frames", str(frames), "--data-dir", folder / "data", "--screenshot", picture], folder)
    return picture


def render_animation(binary: Path, work: Path, out: Path, args) -> Path:
    profile_run = work / "autoplay-profile"
    profile_run.mkdir()
    run([binary, "--headless", "--log-level", "warn", "--data-dir", profile_run / "data", "--script",
         SCENES / AUTOPLAY_START], profile_run)
    step = round(60 / args.fps)
    first = round(args.start * 60)
    counts = [first + step * i for i in range(round(args.seconds * args.fps))]
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        pictures = list(pool.map(lambda n: render_frame(binary, profile_run / "data", work, args.seed, n), counts))
    frames = [Image.open(p).convert("RGB").resize((args.width, args.width * 16 // 9), Image.LANCZOS)
              for p in pictures]
    target = out / "autoplay.webp"
    frames[0].save(target, save_all=True, append_images=frames[1:], duration=round(1000 / args.fps), loop=0,
                   quality=args.quality, method=6)
    return target


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--binary", type=Path, required=True, help="the game's release binary")
    parser.add_argument("--out", type=Path, required=True, help="folder of the pictures")
    parser.add_argument("--jobs", type=int, default=3, help="games run at once")
    parser.add_argument("--seconds", type=float, default=10.0, help="length of the animation")
    parser.add_argument("--start", type=float, default=4.5,
                        help="seconds of the run before the animation starts (the loading screen)")
    parser.add_argument("--fps", type=int, default=10, help="frames a second of the animation")
    parser.add_argument("--width", type=int, default=360, help="width of the animation in pixels")
    parser.add_argument("--quality", type=int, default=70, help="WebP quality of the animation")
    parser.add_argument("--seed", type=int, default=2, help="seed of the autoplay run")
    args = parser.parse_args()

    binary = args.binary.resolve()
    out = args.out.resolve()
    out.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="readme-pictures-") as temp:
        work = Path(temp)
        scenes = sorted(s for s in SCENES.glob("*.scn") if s.name != AUTOPLAY_START)
        with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
            made = list(pool.map(lambda s: render_scene(binary, s, work, out), scenes))
        made.append(render_animation(binary, work, out, args))
    for picture in made:
        print(f"{picture.relative_to(Path.cwd()) if picture.is_relative_to(Path.cwd()) else picture}: "
              f"{picture.stat().st_size // 1024} KiB")


if __name__ == "__main__":
    main()
