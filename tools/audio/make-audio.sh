#!/usr/bin/env bash
# Synthesises every sound of the game with sox and writes them as Ogg Vorbis to assets/audio/:
# the effect cues, the three booster loops and the background music. Deterministic apart from
# the noise sources, which are seeded (-R) so reruns give the same sound.
#   tools/audio/make-audio.sh            # everything
#   tools/audio/make-audio.sh --stats    # only print peak and loudness of the committed clips
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
out="$(cd "$here/../.." && pwd)/assets/audio"
command -v sox >/dev/null || { echo "sox is missing (Debian packages sox and libsox-fmt-all)" >&2; exit 1; }

stats() {
  printf '%-34s %8s %8s %8s\n' clip seconds "peak dB" "RMS dB"
  for f in "$out"/*.ogg; do
    local s
    s="$(sox "$f" -n stats 2>&1)"
    printf '%-34s %8.3f %8s %8s\n' "$(basename "$f")" "$(soxi -D "$f")" \
      "$(awk '/Pk lev dB/ {print $4}' <<<"$s")" "$(awk '/RMS lev dB/ {print $4}' <<<"$s")"
  done
}
if [ "${1:-}" = "--stats" ]; then stats; exit 0; fi

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$out"

SFX_RATE=22050
LOOP_RATE=44100
SOX="sox -R -V1"

# tone FILE RATE DURATION SYNTH-ARGS... [-- EFFECTS...]: one synthesised layer.
tone() {
  local file="$1" rate="$2" dur="$3"; shift 3
  local synth=() effects=()
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do synth+=("$1"); shift; done
  [ $# -gt 0 ] && shift
  effects=("$@")
  $SOX -n -r "$rate" -c 1 -b 16 "$tmp/$file.wav" synth "$dur" "${synth[@]}" "${effects[@]}"
}

# silence FILE RATE DURATION
silence() { $SOX -n -r "$2" -c 1 -b 16 "$tmp/$1.wav" trim 0 "$3"; }

# delayed FILE SECONDS: the layer starts later (for staggered notes).
delayed() { $SOX "$tmp/$1.wav" "$tmp/$1.d.wav" pad "$2" 0; mv "$tmp/$1.d.wav" "$tmp/$1.wav"; }

# mix OUT LAYER...: sums the layers at full volume each.
mix() {
  local dest="$1"; shift
  if [ $# -eq 1 ]; then cp "$tmp/$1.wav" "$tmp/$dest.wav"; return; fi
  local args=()
  for l in "$@"; do args+=(-v 1 "$tmp/$l.wav"); done
  $SOX -m "${args[@]}" "$tmp/$dest.wav"
}

# finish LAYER NAME PEAK_DB FADE_IN FADE_OUT: soft edges, peak-normalised, encoded.
finish() {
  local layer="$1" name="$2" peak="$3" fin="$4" fout="$5"
  local len
  len="$(soxi -D "$tmp/$layer.wav")"
  $SOX "$tmp/$layer.wav" "$tmp/$layer.f.wav" highpass 40 fade q "$fin" "$len" "$fout" gain -n "$peak"
  $SOX "$tmp/$layer.f.wav" -C 3 "$out/$name.ogg"
}

# make_loop LAYER LENGTH CROSSFADE [SHAPE]: turns a clip of LENGTH + CROSSFADE seconds into a
# seamless loop of LENGTH seconds by blending its tail into its head. SHAPE q (equal power) suits
# material that differs between head and tail; t (linear) suits material that repeats exactly
# every LENGTH seconds, where equal-power fades would swell in the middle of the blend.
make_loop() {
  local l="$1" len="$2" x="$3" shape="${4:-q}"
  $SOX "$tmp/$l.wav" "$tmp/$l.head.wav" trim 0 "$x" fade "$shape" "$x"
  $SOX "$tmp/$l.wav" "$tmp/$l.tail.wav" trim "$len" "$x" fade "$shape" 0 "$x" "$x"
  $SOX -m -v 1 "$tmp/$l.head.wav" -v 1 "$tmp/$l.tail.wav" "$tmp/$l.seam.wav"
  $SOX "$tmp/$l.wav" "$tmp/$l.mid.wav" trim "$x" "$(echo "$len - $x" | bc -l)"
  $SOX "$tmp/$l.mid.wav" "$tmp/$l.seam.wav" "$tmp/$l.loop.wav"
}

# finish_loop LAYER NAME PEAK_DB: loops keep hard edges (they must join), only normalised.
finish_loop() {
  $SOX "$tmp/$1.loop.wav" "$tmp/$1.n.wav" gain -n "$3"
  $SOX "$tmp/$1.n.wav" -C 3 "$out/$2.ogg"
}

R=$SFX_RATE

# ---------------------------------------------------------------- effect cues

# Ordinary button: a soft rising pop.
tone b1 $R 0.11 sine 520-900 -- fade q 0.003 0.11 0.09
tone b2 $R 0.09 triangle 1040-1800 -- fade q 0.002 0.09 0.08 vol 0.25
mix button b1 b2; finish button button -3 0.002 0.05

# Ten-level upgrade: two pops, the second higher.
tone x1 $R 0.09 sine 600-1000 -- fade q 0.002 0.09 0.07
tone x2 $R 0.12 sine 800-1400 -- fade q 0.002 0.12 0.1
delayed x2 0.08
tone x3 $R 0.2 triangle 1600-2400 -- fade q 0.002 0.2 0.18 vol 0.2
delayed x3 0.08
mix buttonX10 x1 x2 x3; finish buttonX10 buttonX10 -3 0.002 0.06

# Upgrade: a quick rising arpeggio with a sparkle.
i=0
for n in C5 E5 G5 C6; do
  tone u$i $R 0.3 pluck $n -- fade q 0.002 0.3 0.25
  delayed u$i "$(echo "$i * 0.06" | bc -l)"
  i=$((i + 1))
done
tone us $R 0.3 sine 2093 -- tremolo 18 60 fade q 0.01 0.3 0.2 vol 0.15
delayed us 0.18
mix button_Upgrade u0 u1 u2 u3 us; finish button_Upgrade button_Upgrade -3 0.002 0.08

# Tab button: a short wooden tick.
tone t1 $R 0.08 pluck A5 -- fade q 0.001 0.08 0.06
tone t2 $R 0.03 pinknoise -- highpass 3000 fade q 0.001 0.03 0.025 vol 0.3
mix click_Tab t1 t2; finish click_Tab click_Tab -4 0.001 0.03

# Tab panel slides: a soft whoosh.
tone w1 $R 0.32 pinknoise -- bandpass 1100 1.2q fade t 0.12 0.32 0.18
tone w2 $R 0.32 sine 280-560 -- fade t 0.12 0.32 0.18 vol 0.2
mix show_Hide_Tab w1 w2; finish show_Hide_Tab show_Hide_Tab -6 0.05 0.1

# Reward collected: a bubbly two-note sparkle.
tone c1 $R 0.09 sine 1319 -- fade q 0.002 0.09 0.02
tone c2 $R 0.42 sine 1976 -- fade q 0.002 0.42 0.38
delayed c2 0.08
tone c3 $R 0.1 sine 400-1200 -- fade q 0.002 0.1 0.08 vol 0.4
tone c4 $R 0.42 triangle 3952 -- fade q 0.002 0.42 0.38 vol 0.12
delayed c4 0.08
mix collect_Oxy c1 c2 c3 c4; finish collect_Oxy collect_Oxy -3 0.002 0.1

# Tab badge: a gentle two-note chime.
tone n1 $R 0.5 sine 784 -- fade q 0.003 0.5 0.45
tone n2 $R 0.5 sine 1175 -- fade q 0.003 0.5 0.45
delayed n2 0.12
tone n3 $R 0.5 sine 2350 -- fade q 0.003 0.5 0.45 vol 0.15
delayed n3 0.12
mix noti_For_Tab n1 n2 n3; finish noti_For_Tab noti_For_Tab -4 0.003 0.12

# Tree moved: a soft swish and a low thud as it lands.
tone m1 $R 0.2 pinknoise -- lowpass 1800 fade t 0.08 0.2 0.12 vol 0.6
tone m2 $R 0.16 sine 190-80 -- fade q 0.003 0.16 0.13
delayed m2 0.1
mix move_Tree m1 m2; finish move_Tree move_Tree -4 0.02 0.06

# Tap on a tree: very short, it repeats all the time.
tone p1 $R 0.1 pluck D5 -- fade q 0.001 0.1 0.08
tone p2 $R 0.06 sine 700-1100 -- fade q 0.001 0.06 0.05 vol 0.35
mix tap_To_Tree p1 p2; finish tap_To_Tree tap_To_Tree -6 0.001 0.04

# Reward tripled: three quick rising blips and a shimmer.
i=0
for n in C6 E6 G6; do
  tone r$i $R 0.12 square $n -- lowpass 3000 fade q 0.002 0.12 0.1 vol 0.5
  delayed r$i "$(echo "$i * 0.08" | bc -l)"
  i=$((i + 1))
done
tone rs $R 0.3 sine 2637 -- tremolo 20 50 fade q 0.01 0.3 0.25 vol 0.3
delayed rs 0.22
mix txt_X3 r0 r1 r2 rs; finish txt_X3 txt_X3 -4 0.002 0.1

# A tree finished growing: a bright chime arpeggio.
i=0
for n in G5 B5 D6 G6; do
  tone g$i $R 0.5 sine $n -- fade q 0.002 0.5 0.45
  tone h$i $R 0.5 pluck $n -- fade q 0.002 0.5 0.45 vol 0.5
  delayed g$i "$(echo "$i * 0.07" | bc -l)"
  delayed h$i "$(echo "$i * 0.07" | bc -l)"
  i=$((i + 1))
done
mix progress g0 g1 g2 g3 h0 h1 h2 h3; finish progress progress_Level_Up_completed -5 0.002 0.15

# Level meter full: a small fanfare.
i=0
for n in C5 E5 G5; do
  tone f$i $R 0.25 pluck $n -- fade q 0.002 0.25 0.2
  delayed f$i "$(echo "$i * 0.1" | bc -l)"
  i=$((i + 1))
done
for n in C6 E6 G6; do
  tone fc$n $R 0.8 triangle $n -- tremolo 6 20 fade q 0.02 0.8 0.6 vol 0.35
  delayed fc$n 0.3
done
tone fb $R 0.8 pluck C4 -- fade q 0.002 0.8 0.6
delayed fb 0.3
mix levelup f0 f1 f2 fcC6 fcE6 fcG6 fb; finish levelup levelup -3 0.002 0.2

# Popup opens or closes: a round pop with a little air.
tone o1 $R 0.14 sine 300-700 -- fade q 0.003 0.14 0.1
tone o2 $R 0.18 pinknoise -- bandpass 1500 1.5q fade t 0.05 0.18 0.12 vol 0.35
mix show_Hide_Popup o1 o2; finish show_Hide_Popup show_Hide_Popup -4 0.003 0.06

# Floor unlocked: a latch clack, then a chord chime.
tone k1 $R 0.03 pinknoise -- bandpass 2500 2q fade q 0.001 0.03 0.025
tone k2 $R 0.04 pinknoise -- bandpass 1800 2q fade q 0.001 0.04 0.035
delayed k2 0.07
for n in C6 G6 E6; do
  tone kc$n $R 0.7 sine $n -- fade q 0.003 0.7 0.62 vol 0.6
  delayed kc$n 0.16
done
tone kp $R 0.7 pluck C5 -- fade q 0.003 0.7 0.6
delayed kp 0.16
mix unlock_Board k1 k2 kcC6 kcG6 kcE6 kp; finish unlock_Board unlock_Board -3 0.001 0.2

# ---------------------------------------------------------------- booster loops

R=$LOOP_RATE
X=0.5

# Gold rain: a soft shower of sparkles over a gentle hiss; 4 seconds.
tone gr_hiss $R 4.5 pinknoise -- bandpass 4000 0.8q vol 0.25
layers=(gr_hiss)
notes=(C6 D6 E6 G6 A6 C7 E6 G6 D6 A6 C7 G6 E6 D6 A6 C6 G6 E6)
for i in "${!notes[@]}"; do
  tone gr$i $R 0.35 pluck "${notes[$i]}" -- fade q 0.001 0.35 0.3 vol 0.5
  delayed gr$i "$(echo "$i * 0.25" | bc -l)"
  layers+=(gr$i)
done
mix gold_rain "${layers[@]}"
$SOX "$tmp/gold_rain.wav" "$tmp/gold_rain.t.wav" trim 0 4.5; mv "$tmp/gold_rain.t.wav" "$tmp/gold_rain.wav"
make_loop gold_rain 4 $X; finish_loop gold_rain loop_gold_rain -6

# Ghost farmer: an airy, wavering hum; 4 seconds.
tone gh1 $R 4.5 sine 220 sine mix 330 -- tremolo 0.5 40 vol 0.5
tone gh2 $R 4.5 sine 440-466 -- tremolo 1 60 vol 0.15
tone gh3 $R 4.5 pinknoise -- bandpass 700 2q tremolo 0.5 70 vol 0.25
mix ghost gh1 gh2 gh3
make_loop ghost 4 $X; finish_loop ghost loop_ghost_farmer -8

# Critical boost: a driving pulse with ticks; 2 seconds at 120 beats a minute.
tone cb1 $R 2.5 square 110 -- lowpass 600 tremolo 4 80 vol 0.45
tone cb2 $R 2.5 sine 55 -- tremolo 2 50 vol 0.5
layers=(cb1 cb2)
for i in $(seq 0 9); do
  tone cbt$i $R 0.04 whitenoise -- highpass 6000 fade q 0.001 0.04 0.035 vol 0.35
  delayed cbt$i "$(echo "$i * 0.25 + 0.125" | bc -l)"
  layers+=(cbt$i)
done
mix critical "${layers[@]}"
$SOX "$tmp/critical.wav" "$tmp/critical.t.wav" trim 0 2.5; mv "$tmp/critical.t.wav" "$tmp/critical.wav"
make_loop critical 2 $X t; finish_loop critical loop_critical_boost -6

# ---------------------------------------------------------------- background music

# 16 bars at 100 beats a minute (38.4 s): a pad, a plucked bass and a plucked melody in
# eighth notes; the last 1.5 s of ringing blend into the start so the piece loops.
BEAT=0.6
EIGHTH=0.3
chords=("C4 E4 G4" "A3 C4 E4" "F3 A3 C4" "G3 B3 D4" "C4 E4 G4" "A3 C4 E4" "F3 A3 C4" "G3 B3 D4"
        "F3 A3 C4" "G3 B3 D4" "E3 G3 B3" "A3 C4 E4" "F3 A3 C4" "G3 B3 D4" "C4 E4 G4" "C4 E4 G4")
bass=(C3 A2 F2 G2 C3 A2 F2 G2 F2 G2 E2 A2 F2 G2 C3 C3)
melody=("E5 - G5 - C6 - G5 E5" "A4 - C5 E5 - A5 G5 E5" "F5 - A5 - C6 A5 - F5" "G5 - D5 - B4 D5 G5 -"
        "C6 - G5 E5 - G5 C6 D6" "E6 - C6 A5 - C6 - A5" "A5 G5 F5 - C5 - F5 A5" "G5 - - D5 G5 B5 D6 -"
        "C6 - A5 - F5 - A5 C6" "D6 - B5 - G5 - B5 D6" "E6 - B5 G5 - E5 G5 B5" "C6 - A5 E5 - A5 - G5"
        "F5 A5 C6 - A5 - F5 -" "G5 B5 D6 - B5 G5 - D5" "E5 - G5 C6 - E6 - C6" "G5 - E5 - C5 - - -")
silence rest8 $R $EIGHTH
pad_bars=() bass_notes=() mel_notes=()
for b in "${!chords[@]}"; do
  read -r n1 n2 n3 <<<"${chords[$b]}"
  tone pad$b $R 2.4 sine "$n1" sine mix "$n2" -- fade q 0.4 2.4 0.6
  tone pad${b}b $R 2.4 sine "$n3" triangle mix "${bass[$b]}" -- fade q 0.4 2.4 0.6
  mix padm$b pad$b pad${b}b
  pad_bars+=("$tmp/padm$b.wav")
  for half in 0 1; do
    tone bs${b}_$half $R 1.2 pluck "${bass[$b]}" -- fade q 0.002 1.2 0.5
    bass_notes+=("$tmp/bs${b}_$half.wav")
  done
  k=0
  for n in ${melody[$b]}; do
    if [ "$n" = "-" ]; then
      mel_notes+=("$tmp/rest8.wav")
    else
      tone ml${b}_$k $R $EIGHTH pluck "$n" -- fade q 0.002 $EIGHTH 0.12
      mel_notes+=("$tmp/ml${b}_$k.wav")
    fi
    k=$((k + 1))
  done
done
silence tail $R 1.5
$SOX "${pad_bars[@]}" "$tmp/tail.wav" "$tmp/pad_track.wav" vol 0.32
$SOX "${bass_notes[@]}" "$tmp/tail.wav" "$tmp/bass_track.wav" lowpass 900 vol 0.5
$SOX "${mel_notes[@]}" "$tmp/tail.wav" "$tmp/mel_track.wav" lowpass 5000 echo 0.8 0.6 300 0.3 vol 0.45
mix music_raw pad_track bass_track mel_track
$SOX "$tmp/music_raw.wav" "$tmp/music.wav" reverb 35 50 60 trim 0 39.9
make_loop music 38.4 1.5; finish_loop music music -4

stats
