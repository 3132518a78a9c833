// The music, one short score per loop. Every voice line is one bar of sixteen steps.

#include "sound/Scores.h"

namespace content::sound::scores {

// Forest at dusk: A minor in three, unhurried and singing. A plain statement, a fuller second
// verse, a brighter B section in the relative major's colours, a breakdown where only the pad,
// the echoes and a ticking rim remain, and a build back into the top.
const char* const kLevel1 = R"(
tempo 108
steps 4
beats 3
voice lead  pulse    gain=0.30 duty=0.25 pwm=0.08 pwmrate=0.7 a=0.004 d=0.25 s=0.55 r=0.09 vib=0.18 vibrate=5 vibdelay=0.22 echo=3 fb=0.3 wet=0.3 pan=-0.3 echopan=0.7 lp=5000 spread=8 width=0.25
voice harm  pulse    gain=0.15 duty=0.5 a=0.01 d=0.3 s=0.6 r=0.12 lp=2400 pan=0.65 vib=0.1 vibdelay=0.3
voice arp   pulse    gain=0.2 duty=0.125 a=0.002 d=0.08 s=0.5 r=0.05 arp=0.024 gate=0.6 pan=0.6 echo=6 fb=0.3 wet=0.4 echopan=-0.7
voice pad   pulse    gain=0.09 duty=0.5 a=0.3 d=0.6 s=0.8 r=0.5 arp=0.09 lp=1600 spread=14 width=0.9 gate=1
voice bass  triangle gain=0.55 steps=16 a=0.003 d=0.12 s=0.8 r=0.03 gate=0.85
voice drums drums    kick=0.62 snare=0.3 hat=0.12 open=0.09 crash=0.12 tom=0.35 rim=0.18 hpan=0.55 opan=0.55 rpan=-0.5 cpan=-0.45 tpan=0.5 mpan=-0.5

pattern A gain=0.88
lead:  e5 . . . . . d5 . c5 . b4 . | c5 . . . a4 . . . . . . .
lead:  g4 . . . c5 . . . e5 . . . | d5 . . . . . b4 . g4 . . .
lead:  e5 . . . . . d5 . c5 . e5 . | a5 . . . . . g5 . f5 . e5 .
lead:  d5 . . . c5 . . . b4 . . . | b4 . . . . . . . - - - -
arp:   - - - - a3/037 . - - a3/037 . - - | - - - - f3/047 . - - f3/047 . - -
arp:   - - - - c4/047 . - - c4/047 . - - | - - - - g3/047 . - - g3/047 . - -
arp:   - - - - a3/037 . - - a3/037 . - - | - - - - f3/047 . - - f3/047 . - -
arp:   - - - - e3/047 . - - e3/047 . - - | - - - - e3/047 . - - e3/047 . - -
bass:  a2 . . . e3 . . . a3 . . . | f2 . . . c3 . . . f3 . . .
bass:  c3 . . . g3 . . . c4 . . . | g2 . . . d3 . . . g3 . . .
bass:  a2 . . . e3 . . . a3 . . . | f2 . . . c3 . . . f3 . . .
bass:  e2 . . . b2 . . . e3 . . . | e2 . . . g#2 . . . b2 . d3 .
drums: C . h . s . h . h . k . | k . h . s . h . h . k .
drums: k . h . s . h . h . k . | k . h . s . h . h . k .
drums: k . h . s . h . h . k . | k . h . s . h . h . k .
drums: k . h . s . h . h . k . | k . h . s . h . m . m m

pattern A2
lead:  e5 . . . . . d5 . c5 . b4 . | c5 . . . a4 . . . . . c5 .
lead:  g4 . . . c5 . . . e5 . g5 . | f5 . . . e5 . . . d5 . . .
lead:  e5 . . . . . d5 . c5 . e5 . | a5 . . . . . c6 . b5 . a5 .
lead:  b5 . . . g#5 . . . e5 . d5 . | c5 . . . b4 . . . a4 . . .
harm:  c5 . . . . . . . a4 . . . | a4 . . . f4 . . . . . . .
harm:  e4 . . . g4 . . . c5 . . . | d5 . . . c5 . . . b4 . . .
harm:  c5 . . . . . . . a4 . . . | f5 . . . . . a5 . g5 . f5 .
harm:  g#5 . . . e5 . . . b4 . . . | a4 . . . g4 . . . e4 . . .
arp:   a3/037 . - - a3/037 . - - a3/037 . - - | f3/047 . - - f3/047 . - - f3/047 . - -
arp:   c4/047 . - - c4/047 . - - c4/047 . - - | g3/047 . - - g3/047 . - - g3/047 . - -
arp:   a3/037 . - - a3/037 . - - a3/037 . - - | f3/047 . - - f3/047 . - - f3/047 . - -
arp:   e3/047 . - - e3/047 . - - e3/047 . - - | a3/037 . - - a3/037 . - - a3/037 . - -
bass:  a2 . . . e3 . . . a3 . . . | f2 . . . c3 . . . f3 . . .
bass:  c3 . . . g3 . . . c4 . . . | g2 . . . d3 . . . g3 . . .
bass:  a2 . . . e3 . . . a3 . . . | f2 . . . c3 . . . f3 . . .
bass:  e2 . . . b2 . . . e3 . d3 . | a2 . . . e3 . . . a2 . g2 .
drums: C . h h s . h . h . k . | k . h h s . h . o . k .
drums: k . h h s . h . h . k . | k . h h s . h . o . k .
drums: k . h h s . h . h . k . | k . h h s . h . o . k .
drums: k . h h s . h . h . k . | k . s . s s S s S S S S

pattern B gain=1 to=1.08
lead:  a5 . . . . . . . c6 . a5 . | g5 . . . . . . . d5 . . .
lead:  e5 . . . g5 . . . b5 . . . | a5 . . . . . . . e5 . . .
lead:  f5 . . . . . e5 . d5 . . . | d5 . . . g5 . . . b5 . . .
lead:  c6 . . . . . b5 . a5 . g5 . | g#5 . . . . . . . . . - -
harm:  c5 . . . . . . . f5 . . . | d5 . . . . . . . b4 . . .
harm:  b4 . . . . . . . e5 . . . | c5 . . . . . . . a4 . . .
harm:  a4 . . . . . . . f4 . . . | b4 . . . . . . . d5 . . .
harm:  e5 . . . . . . . c5 . . . | e5 . . . d5 . . . b4 . . .
arp:   f3/047 . . . . . f3/047 . . . . . | g3/047 . . . . . g3/047 . . . . .
arp:   e3/037 . . . . . e3/037 . . . . . | a3/037 . . . . . a3/037 . . . . .
arp:   d3/037 . . . . . d3/037 . . . . . | g3/047 . . . . . g3/047 . . . . .
arp:   c4/047 . . . . . c4/047 . . . . . | e3/047 . . . . . e3/047 . e3/047 . e3/047 .
pad:   f3/047 . . . . . . . . . . . | g3/047 . . . . . . . . . . .
pad:   e3/037 . . . . . . . . . . . | a3/037 . . . . . . . . . . .
pad:   d3/037 . . . . . . . . . . . | g3/047 . . . . . . . . . . .
pad:   c3/047 . . . . . . . . . . . | e3/047 . . . . . . . . . . .
bass:  f2 . . . a2 . c3 . f3 . c3 . | g2 . . . b2 . d3 . g3 . d3 .
bass:  e2 . . . g2 . b2 . e3 . b2 . | a2 . . . c3 . e3 . a3 . e3 .
bass:  d3 . . . f3 . a3 . d3 . a2 . | g2 . . . b2 . d3 . g2 . b2 .
bass:  c3 . . . e3 . g3 . c3 . g2 . | e2 . . . g#2 . b2 . e3 . g#2 .
drums: C . h . o . s . h . k . | k . h . o . s . h . k .
drums: k . h . o . s . h . k . | k . h . o . s . h . k .
drums: k . h . o . s . h . k . | k . h . o . s . h . k .
drums: k . h . o . s . h . k . | k . m . m . t . t . T T

pattern BD gain=0.6
mix drums=0.8 lead=0.8
lead:  e5 . . . . . . . . . . . | c5 . . . . . . . a4 . . .
lead:  d5 . . . . . . . f5 . . . | e5 . . . . . . . . . - -
pad:   a3/037 . . . . . . . . . . . | f3/047 . . . . . . . . . . .
pad:   d3/037 . . . . . . . . . . . | e3/047 . . . . . . . . . . .
arp:   - - - - - - - - a4/037 . - - | - - - - - - - - f4/047 . - -
arp:   - - - - - - - - d4/037 . - - | - - - - - - - - e4/047 . - -
bass:  a2 . . . . . . . . . . . | f2 . . . . . . . . . . .
bass:  d2 . . . . . . . . . . . | e2 . . . . . . . . . . .
drums: - - - - r . - - - - r . | - - - - r . - - - - r .

pattern BU gain=0.62 to=1.05
lead:  a4 . . . c5 . . . e5 . . . | f5 . . . a5 . . . c6 . . .
lead:  b5 . . . g5 . . . d5 . . . | e5 . . . g#5 . . . b5 . . .
pad:   a3/037 . . . . . . . . . . . | f3/047 . . . . . . . . . . .
pad:   g3/047 . . . . . . . . . . . | e3/047 . . . . . . . . . . .
arp:   a3/037 . a3/037 . a3/037 . a3/037 . a3/037 . a3/037 . | f3/047 . f3/047 . f3/047 . f3/047 . f3/047 . f3/047 .
arp:   g3/047 . g3/047 . g3/047 . g3/047 . g3/047 . g3/047 . | e3/047 . e3/047 . e3/047 . e3/047 . e3/047 . e3/047 .
bass:  a2 . a2 . a2 . a2 . a2 . a2 . | f2 . f2 . f2 . f2 . f2 . f2 .
bass:  g2 . g2 . g2 . g2 . g2 . g2 . | e2 . e2 . e2 . e2 . g#2 . b2 .
drums: k . h . h . k . h . h . | k . h . s . k . h . s .
drums: k . s . k . s . k . s . | k . s s S s S s S S S S

song A A2 B BD BU
)";

// The Mech's clearing: E minor, heavier and faster, an FM bass that stomps with the kick. A
// second, higher B, then a breakdown to held chords over a heartbeat and a build back in.
const char* const kLevel1Boss = R"(
tempo 132
steps 4
voice lead  pulse    gain=0.28 duty=0.25 a=0.003 d=0.15 s=0.5 r=0.06 vib=0.15 vibrate=6 vibdelay=0.18 echo=2 fb=0.25 wet=0.25
voice harm  pulse    gain=0.2 duty=0.5 a=0.003 d=0.1 s=0.5 r=0.05 pan=0.4 lp=3000
voice bass  fm       gain=0.5 ratio=1 index=3.5 idecay=0.05 isus=0.6 a=0.002 d=0.1 s=0.7 r=0.03 gate=0.75 oct=-1
voice drums drums    kick=0.62 snare=0.34 hat=0.12 open=0.1 crash=0.13 tom=0.4

pattern A gain=0.85
lead:  e5 . . . b4 . . . e5 . f#5 . g5 . f#5 .
lead:  e5 . . . . . . . g5 . . . e5 . . .
lead:  f#5 . . . d5 . . . f#5 . g5 . a5 . g5 .
lead:  f#5 . . . . . . . d#5 . . . b4 . . .
bass:  e3 e3 . e3 e4 . e3 . e3 e3 . e3 e4 . d3 .
bass:  c3 c3 . c3 c4 . c3 . c3 c3 . c3 c4 . b2 .
bass:  d3 d3 . d3 d4 . d3 . d3 d3 . d3 d4 . a2 .
bass:  b2 b2 . b2 b3 . b2 . b2 b2 . b2 b3 . b2 .
drums: K . h k s . h . k k h . s . h h
drums: k . h k s . h . k k h . s . h h
drums: k . h k s . h . k k h . s . h h
drums: k . h k s . h . k k h . s s t t

pattern A2 gain=0.95
lead:  e5 . . . b4 . . . e5 . f#5 . g5 . f#5 .
lead:  e5 . . . g5 . b5 . c6 . . . b5 . g5 .
lead:  a5 . . . f#5 . d5 . f#5 . g5 . a5 . b5 .
lead:  b5 . . . . . . . a5 . g5 . f#5 . d#5 .
harm:  g4 . . . g4 . . . g4 . . . g4 . . .
harm:  e4 . . . e4 . . . e4 . . . e4 . . .
harm:  f#4 . . . f#4 . . . f#4 . . . f#4 . . .
harm:  d#4 . . . d#4 . . . d#4 . . . d#4 . . .
bass:  e3 e3 . e3 e4 . e3 . e3 e3 . e3 e4 . d3 .
bass:  c3 c3 . c3 c4 . c3 . c3 c3 . c3 c4 . b2 .
bass:  d3 d3 . d3 d4 . d3 . d3 d3 . d3 d4 . a2 .
bass:  b2 b2 . b2 b3 . b2 . b2 b2 b3 b2 b3 b2 b3 b2
drums: C . h k s . h . k k h . s . h h
drums: k . h k s . h . k k h . s . h h
drums: k . h k s . h . k k h . s . h h
drums: k . h k s . s . k . m m t t T T

pattern B
lead:  g5 . . . . . f#5 . e5 . . . b4 . . .
lead:  c5 . . . . . d5 . e5 . . . g5 . . .
lead:  a5 . . . . . g5 . f#5 . . . d5 . . .
lead:  b4 . . . d#5 . f#5 . b5 . . . a5 . f#5 .
harm:  e4/037 . . . e4/037 . . . e4/037 . . . e4/037 . . .
harm:  c4/047 . . . c4/047 . . . c4/047 . . . c4/047 . . .
harm:  d4/047 . . . d4/047 . . . d4/047 . . . d4/047 . . .
harm:  b3/047 . . . b3/047 . . . b3/047 . . . b3/047 . . .
bass:  e3 . e4 . e3 . e4 . e3 . e4 . e3 . e4 .
bass:  c3 . c4 . c3 . c4 . c3 . c4 . c3 . c4 .
bass:  d3 . d4 . d3 . d4 . d3 . d4 . d3 . d4 .
bass:  b2 . b3 . b2 . b3 . b2 . b3 . b2 b2 b3 b3
drums: K . h . S . h . k . h k S . h .
drums: k . h . S . h . k . h k S . h .
drums: k . h . S . h . k . h k S . h .
drums: k . h . S . h . k . h k S . o .

pattern B2 gain=1 to=1.1
lead:  b5 . . . . . a5 . g5 . . . e5 . . .
lead:  e5 . . . . . f#5 . g5 . . . c6 . . .
lead:  d6 . . . . . c6 . b5 . . . a5 . f#5 .
lead:  d#5 . . . f#5 . a5 . b5 . . . . . . .
harm:  e4/037 . e4/037 . e4/037 . e4/037 . e4/037 . e4/037 . e4/037 . e4/037 .
harm:  c4/047 . c4/047 . c4/047 . c4/047 . c4/047 . c4/047 . c4/047 . c4/047 .
harm:  d4/047 . d4/047 . d4/047 . d4/047 . d4/047 . d4/047 . d4/047 . d4/047 .
harm:  b3/047 . b3/047 . b3/047 . b3/047 . b3/047 . b3/047 . b3/047 . b3/047 .
bass:  e3 . e4 . e3 . e4 . e3 . e4 . e3 . e4 .
bass:  c3 . c4 . c3 . c4 . c3 . c4 . c3 . c4 .
bass:  d3 . d4 . d3 . d4 . d3 . d4 . d3 . d4 .
bass:  b2 . b3 . b2 . b3 . b2 b2 b3 b3 b2 b3 b2 b3
drums: C . h . S . h . k . h k S . h .
drums: k . h . S . h h k . h k S . h .
drums: k . h . S . h . k . h k S . h h
drums: k . h . S . h . k . t t m m T T

pattern BD gain=0.5
lead:  e5 . . . . . . . . . . . . . . .
lead:  - - - - - - - - g5 . . . f#5 . . .
lead:  e5 . . . . . . . . . . . . . . .
lead:  - - - - - - - - d#5 . . . . . . .
harm:  e4/037 . . . . . . . . . . . . . . .
harm:  c4/047 . . . . . . . . . . . . . . .
harm:  a3/037 . . . . . . . . . . . . . . .
harm:  b3/047 . . . . . . . . . . . . . . .
bass:  e3 . . . . . . . . . . . e3 . . .
bass:  c3 . . . . . . . . . . . c3 . . .
bass:  a2 . . . . . . . . . . . a2 . . .
bass:  b2 . . . . . . . . . . . b2 . . .
drums: k . . . h . . . - - h . h . . .
drums: k . . . h . . . k . h . h . . .

pattern BU gain=0.6 to=1.05
lead:  e4 . . . g4 . . . b4 . . . e5 . . .
lead:  c5 . . . e5 . . . g5 . . . c6 . . .
lead:  d5 . . . f#5 . . . a5 . . . d6 . . .
lead:  b5 . . . . . . . d#6 . . . f#6 . . .
harm:  e4/037 . e4/037 . e4/037 . e4/037 . e4/037 . e4/037 . e4/037 . e4/037 .
harm:  c4/047 . c4/047 . c4/047 . c4/047 . c4/047 . c4/047 . c4/047 . c4/047 .
harm:  d4/047 . d4/047 . d4/047 . d4/047 . d4/047 . d4/047 . d4/047 . d4/047 .
harm:  b3/047 . b3/047 . b3/047 . b3/047 . b3/047 . b3/047 . b3/047 . b3/047 .
bass:  e3 . e3 . e3 . e3 . e3 . e3 . e3 . e3 .
bass:  c3 . c3 . c3 . c3 . c3 . c3 . c3 . c3 .
bass:  d3 . d3 . d3 . d3 . d3 . d3 . d3 . d3 .
bass:  b2 b3 b2 b3 b2 b3 b2 b3 b2 b3 b2 b3 b2 b3 b2 b3
drums: k . h . k . h . k . h . k . h .
drums: k . h . s . h . k . h . s . h .
drums: k . s . k . s . k . s . k . s .
drums: k s s s S s s s S s S s S S S S

song A B2 BD BU
)";

// Into the facility: D minor, mechanical sixteenths, clanking rims and a machine sequence. The
// machine starts alone, the lead joins, a B section climbs through G minor and B flat, the floor
// drops out to a breakdown of echoing sequence and hiss, and four bars of hammering bring the
// machine back.
const char* const kLevel2 = R"(
tempo 128
steps 4
voice lead  pulse    gain=0.26 duty=0.5 a=0.003 d=0.12 s=0.45 r=0.05 vib=0.1 vibrate=6 vibdelay=0.2 pan=-0.35 lp=4200 echo=3 fb=0.3 wet=0.35 echopan=0.7 spread=6 width=0.25
voice seq   pulse    gain=0.2 duty=0.125 a=0.001 d=0.05 s=0.4 r=0.03 gate=0.5 pan=0.6 echo=3 fb=0.35 wet=0.5 echopan=-0.7
voice pad   saw      gain=0.07 a=0.4 d=0.8 s=0.8 r=0.6 lp=1200 spread=12 width=0.9 gate=1 arp=0.11
voice bass  pulse    gain=0.36 duty=0.5 a=0.002 d=0.08 s=0.6 r=0.02 gate=0.7 lp=700 lpenv=1400 q=1.2
voice drums drums    kick=0.7 snare=0.36 hat=0.11 rim=0.22 open=0.08 crash=0.12 tom=0.4 hpan=0.55 opan=0.55 rpan=-0.6 cpan=-0.45 tpan=0.5 mpan=-0.5

pattern A gain=0.85
seq:   d4 a4 d5 a4 d4 a4 d5 a4 d4 a4 d5 a4 d4 a4 d5 a4
seq:   d4 a4 d5 a4 d4 a4 d5 a4 d4 a4 d5 a4 d4 a4 d5 a4
seq:   bb3 f4 bb4 f4 bb3 f4 bb4 f4 bb3 f4 bb4 f4 bb3 f4 bb4 f4
seq:   c4 g4 c5 g4 c4 g4 c5 g4 c4 g4 c5 g4 c4 g4 c5 g4
bass:  d2 d2 d3 d2 - d2 d3 d2 d2 - d3 d2 f2 . d2 .
bass:  d2 d2 d3 d2 - d2 d3 d2 d2 - d3 d2 a2 . c3 .
bass:  bb1 bb1 bb2 bb1 - bb1 bb2 bb1 bb1 - bb2 bb1 d2 . f2 .
bass:  c2 c2 c3 c2 - c2 c3 c2 c2 - c3 c2 e2 . g2 .
drums: C r h h s . h r k . h r s . h h
drums: k r h h s . h r k . h r s . h h
drums: k r h h s . h r k . h r s . h h
drums: k r h h s . h r k . h r s s S S
drums: k r h h s . h r k . h r s . h h
drums: k r h h s . h r k . h r s . h h
drums: k r h h s . h r k . h r s . h h
drums: k r h h s . h r k . m m t t T T

pattern A2
lead:  d5 . . a4 . . d5 . f5 . e5 . d5 . c5 .
lead:  d5 . . . . . a4 . c5 . d5 . - - - -
lead:  bb4 . . f5 . . bb4 . d5 . c5 . bb4 . a4 .
lead:  c5 . . . e5 . . . g5 . . . e5 . c5 .
lead:  d5 . . a4 . . d5 . f5 . e5 . d5 . c5 .
lead:  d5 . . . f5 . a5 . c6 . a5 . f5 . a5 .
lead:  bb5 . . a5 . . f5 . d5 . f5 . bb5 . a5 .
lead:  g5 . . . e5 . c5 . e5 . . . - - - -
seq:   d4 a4 d5 a4 d4 a4 d5 a4 d4 a4 d5 a4 d4 a4 d5 a4
seq:   d4 a4 d5 a4 d4 a4 d5 a4 d4 a4 d5 a4 d4 a4 d5 a4
seq:   bb3 f4 bb4 f4 bb3 f4 bb4 f4 bb3 f4 bb4 f4 bb3 f4 bb4 f4
seq:   c4 g4 c5 g4 c4 g4 c5 g4 c4 g4 c5 g4 c4 g4 c5 g4
bass:  d2 d2 d3 d2 - d2 d3 d2 d2 - d3 d2 f2 . d2 .
bass:  d2 d2 d3 d2 - d2 d3 d2 d2 - d3 d2 a2 . c3 .
bass:  bb1 bb1 bb2 bb1 - bb1 bb2 bb1 bb1 - bb2 bb1 d2 . f2 .
bass:  c2 c2 c3 c2 - c2 c3 c2 c2 - c3 c2 e2 . g2 .
drums: C r h h s . h r k . h r s . h h
drums: k r h h s . h r k k h r s . h h
drums: k r h h s . h r k . h r s . h h
drums: k r h h s . h r k k h r s s S S

pattern B gain=1 to=1.1
lead:  g5 . . . f5 . d5 . bb4 . . . d5 . g5 .
lead:  a5 . . . e5 . c#5 . a4 . . . c#5 . e5 .
lead:  f5 . e5 . d5 . a4 . d5 . f5 . a5 . . .
lead:  g5 . f5 . e5 . c#5 . e5 . . . - - - -
lead:  bb5 . . . a5 . g5 . f5 . . . d5 . f5 .
lead:  g5 . . . e5 . c5 . g4 . . . c5 . e5 .
lead:  f5 . e5 . d5 . c#5 . e5 . . . a5 . . .
lead:  a5 . . . . . . . . . . . - - - -
seq:   g3 d4 g4 d4 g3 d4 g4 d4 g3 d4 g4 d4 g3 d4 g4 d4
seq:   a3 e4 a4 e4 a3 e4 a4 e4 a3 e4 a4 e4 a3 e4 a4 e4
seq:   d4 a4 d5 a4 d4 a4 d5 a4 d4 a4 d5 a4 d4 a4 d5 a4
seq:   a3 e4 a4 e4 a3 e4 c#5 e4 a3 e4 a4 e4 a3 e4 c#5 e4
seq:   bb3 f4 bb4 f4 bb3 f4 bb4 f4 bb3 f4 bb4 f4 bb3 f4 bb4 f4
seq:   c4 g4 c5 g4 c4 g4 c5 g4 c4 g4 c5 g4 c4 g4 c5 g4
seq:   a3 e4 a4 e4 a3 e4 a4 e4 a3 e4 a4 e4 a3 e4 a4 e4
seq:   a3 e4 c#5 e4 a3 e4 c#5 e4 a3 e4 c#5 e4 a3 e4 c#5 e4
pad:   g3/037 . . . . . . . . . . . . . . . | a3/047 . . . . . . . . . . . . . . .
pad:   d3/037 . . . . . . . . . . . . . . . | a3/047 . . . . . . . . . . . . . . .
pad:   bb3/047 . . . . . . . . . . . . . . . | c4/047 . . . . . . . . . . . . . . .
pad:   a3/047 . . . . . . . . . . . . . . . | a3/047 . . . . . . . . . . . . . . .
bass:  g1 g1 g2 g1 - g1 g2 g1 g1 - g2 g1 bb1 . d2 .
bass:  a1 a1 a2 a1 - a1 a2 a1 a1 - a2 a1 c#2 . e2 .
bass:  d2 d2 d3 d2 - d2 d3 d2 d2 - d3 d2 f2 . a2 .
bass:  a1 a1 a2 a1 - a1 a2 a1 a1 a1 a2 a1 a2 a1 a2 a2
bass:  bb1 bb1 bb2 bb1 - bb1 bb2 bb1 bb1 - bb2 bb1 d2 . f2 .
bass:  c2 c2 c3 c2 - c2 c3 c2 c2 - c3 c2 e2 . g2 .
bass:  a1 a1 a2 a1 - a1 a2 a1 a1 - a2 a1 c#2 . e2 .
bass:  a1 a1 a2 a1 - a1 a2 a1 a1 a1 a2 a1 a2 a1 a2 a2
drums: C r h h s r h r k r h r s r h h
drums: k r h h s r h r k r h r s r h h
drums: k r h h s r h r k r h r s r h h
drums: k r h h s r h r k r s r S r S S
drums: C r h h s r h r k r h r s r h h
drums: k r h h s r h r k r h r s r h h
drums: k r h h s r h r k r h r s r h h
drums: k r h h s r h r k r s r S r S S

pattern BD gain=0.63
mix seq=0.75 drums=0.8 lead=0.85
lead:  d5 . . . . . . . a4 . . . . . . . | f5 . . . . . . . e5 . . . . . . .
lead:  d5 . . . . . . . bb4 . . . . . . . | c#5 . . . . . . . - - - - - - - -
seq:   d4 - a4 - d5 - a4 - d4 - a4 - d5 - a4 - | bb3 - f4 - bb4 - f4 - bb3 - f4 - bb4 - f4 -
seq:   g3 - d4 - g4 - d4 - g3 - d4 - g4 - d4 - | a3 - e4 - a4 - e4 - a3 - e4 - c#5 - e4 -
pad:   d3/037 . . . . . . . . . . . . . . . | bb3/047 . . . . . . . . . . . . . . .
pad:   g3/037 . . . . . . . . . . . . . . . | a3/047 . . . . . . . . . . . . . . .
bass:  d2 . . . . . . . . . . . . . . . | bb1 . . . . . . . . . . . . . . .
bass:  g1 . . . . . . . . . . . . . . . | a1 . . . . . . . . . . . . . . .
drums: r . . . . . r . . . r . . . . . | r . . . . . r . . . r . . . r r

pattern BU gain=0.6 to=1.05
seq:   d4 a4 d5 a4 d4 a4 d5 a4 d4 a4 d5 a4 d4 a4 d5 a4
seq:   d4 a4 d5 a4 d4 a4 d5 a4 d4 a4 d5 a4 d4 a4 d5 a4
seq:   bb3 f4 bb4 f4 bb3 f4 bb4 f4 bb3 f4 bb4 f4 bb3 f4 bb4 f4
seq:   a3 e4 a4 e4 a3 e4 c#5 e4 a3 e4 a4 e4 a3 e4 c#5 e4
bass:  d2 . d2 . d2 . d2 . d2 . d2 . d2 . d2 .
bass:  d2 d2 d2 d2 d2 d2 d2 d2 d2 d2 d2 d2 d2 d2 d2 d2
bass:  bb1 bb1 bb1 bb1 bb1 bb1 bb1 bb1 bb1 bb1 bb1 bb1 bb1 bb1 bb1 bb1
bass:  a1 a1 a1 a1 a1 a1 a1 a1 a1 a1 a2 a1 a2 a1 a2 a2
drums: k . h . k . h . k . h . k . h .
drums: k . h . k . s . k . h . k . s .
drums: k h s h k h s h k h s h k h s h
drums: k s s s S s S s S s S s S S S S

song A A2 B BD BU
)";

// The foundry: D phrygian at full pressure, sixteenth-note bass and stabbing chords. A second B
// in the high register, a breakdown of rims and lone stabs, and a build climbing by chord.
const char* const kLevel2Boss = R"(
tempo 138
steps 4
voice lead  pulse    gain=0.26 duty=0.25 a=0.002 d=0.1 s=0.5 r=0.04 vib=0.12 vibrate=7 vibdelay=0.15 echo=3 fb=0.2 wet=0.2
voice stab  pulse    gain=0.2 duty=0.5 a=0.002 d=0.06 s=0.4 r=0.03 arp=0.02 gate=0.5
voice bass  saw      gain=0.3 a=0.002 d=0.07 s=0.5 r=0.02 gate=0.7 lp=600 lpenv=2200 q=1.5
voice drums drums    kick=0.6 snare=0.36 hat=0.11 rim=0.2 crash=0.13 tom=0.4

pattern A gain=0.9
lead:  d5 . . . eb5 . d5 . - - a4 . c5 . d5 .
lead:  f5 . eb5 . d5 . . . c5 . . . a4 . . .
lead:  d5 . . . eb5 . d5 . - - f5 . g5 . a5 .
lead:  bb5 . a5 . g5 . f5 . eb5 . . . d5 . . .
stab:  d4/037 . - - - - d4/037 . - - d4/037 . - - - -
stab:  d4/037 . - - - - d4/037 . - - eb4/047 . - - - -
stab:  d4/037 . - - - - d4/037 . - - d4/037 . - - - -
stab:  bb3/047 . - - - - c4/037 . - - eb4/047 . - - - -
bass:  d2 d2 d3 d2 d2 eb2 d2 d3 d2 d2 d3 d2 c2 c3 d2 d3
bass:  d2 d2 d3 d2 d2 eb2 d2 d3 d2 d2 d3 d2 eb2 eb3 eb2 eb3
bass:  d2 d2 d3 d2 d2 eb2 d2 d3 d2 d2 d3 d2 c2 c3 d2 d3
bass:  bb1 bb1 bb2 bb1 c2 c2 c3 c2 eb2 eb2 eb3 eb2 d2 d3 d2 d3
drums: K h k h s h k h k h k h s h s h
drums: k h k h s h k h k h k h s h s h
drums: k h k h s h k h k h k h s h s h
drums: k h k h s h k h k h s s S s T T

pattern B
lead:  a5 . . . . . g5 . f5 . . . eb5 . . .
lead:  d5 . . . . . c5 . d5 . eb5 . f5 . . .
lead:  g5 . . . . . f5 . eb5 . . . d5 . . .
lead:  a4 . bb4 . c#5 . d5 . e5 . f5 . g5 . a5 .
stab:  g3/037 . - - g3/037 . - - g3/037 . - - g3/037 . - -
stab:  bb3/047 . - - bb3/047 . - - bb3/047 . - - bb3/047 . - -
stab:  c4/037 . - - c4/037 . - - c4/037 . - - c4/037 . - -
stab:  a3/047 . - - a3/047 . - - a3/047 . a3/047 . a3/047 . a3/047 .
bass:  g1 g1 g2 g1 g1 g2 g1 g2 g1 g1 g2 g1 g1 g2 g1 g2
bass:  bb1 bb1 bb2 bb1 bb1 bb2 bb1 bb2 bb1 bb1 bb2 bb1 bb1 bb2 bb1 bb2
bass:  c2 c2 c3 c2 c2 c3 c2 c3 c2 c2 c3 c2 c2 c3 c2 c3
bass:  a1 a1 a2 a1 a1 a2 a1 a2 a1 a2 a1 a2 a1 a2 a2 a2
drums: C h h h s h h h k h k h s h h h
drums: k h h h s h h h k h k h s h h h
drums: k h h h s h h h k h k h s h h h
drums: k h h h s h h h k h s h S s S S

pattern B2 gain=1 to=1.1
lead:  d6 . . . . . c6 . bb5 . . . a5 . . .
lead:  f5 . . . . . eb5 . f5 . g5 . bb5 . . .
lead:  c6 . . . . . bb5 . a5 . . . g5 . . .
lead:  a5 . g5 . f5 . e5 . c#5 . d5 . e5 . a5 .
stab:  g3/037 . g3/037 . g3/037 . g3/037 . g3/037 . g3/037 . g3/037 . g3/037 .
stab:  bb3/047 . bb3/047 . bb3/047 . bb3/047 . bb3/047 . bb3/047 . bb3/047 . bb3/047 .
stab:  c4/037 . c4/037 . c4/037 . c4/037 . c4/037 . c4/037 . c4/037 . c4/037 .
stab:  a3/047 . a3/047 . a3/047 . a3/047 . a3/047 . a3/047 . a3/047 . a3/047 .
bass:  g1 g2 g1 g2 g1 g2 g1 g2 g1 g2 g1 g2 g1 g2 g1 g2
bass:  bb1 bb2 bb1 bb2 bb1 bb2 bb1 bb2 bb1 bb2 bb1 bb2 bb1 bb2 bb1 bb2
bass:  c2 c3 c2 c3 c2 c3 c2 c3 c2 c3 c2 c3 c2 c3 c2 c3
bass:  a1 a2 a1 a2 a1 a2 a1 a2 a1 a2 a1 a2 a1 a2 a1 a2
drums: C h h h s h k h k h k h s h k h
drums: k h h h s h k h k h k h s h k h
drums: k h h h s h k h k h k h s h k h
drums: k h k h s h k h S s S s S S S S

pattern BD gain=0.5
lead:  d5 . . . . . . . . . . . eb5 . . .
lead:  d5 . . . . . . . . . . . . . . .
lead:  a4 . . . . . . . . . . . bb4 . . .
lead:  a4 . . . . . . . c#5 . . . . . . .
stab:  d4/037 . . . . . . . - - - - - - - -
stab:  - - - - - - - - eb4/047 . . . - - - -
stab:  bb3/047 . . . . . . . - - - - - - - -
stab:  a3/047 . . . . . . . - - - - - - - -
bass:  d2 . . . . . . . d2 . . . . . . .
bass:  d2 . . . . . . . eb2 . . . . . . .
bass:  bb1 . . . . . . . bb1 . . . . . . .
bass:  a1 . . . . . . . a1 . . . a1 . . .
drums: k . . . r . . . - - r . r . . .
drums: k . . . r . . . k . r . r . r r

pattern BU gain=0.6 to=1.05
lead:  d4 . . . f4 . . . a4 . . . d5 . . .
lead:  eb4 . . . g4 . . . bb4 . . . eb5 . . .
lead:  f4 . . . a4 . . . c5 . . . f5 . . .
lead:  a4 . . . c#5 . . . e5 . . . a5 . . .
stab:  d4/037 . d4/037 . d4/037 . d4/037 . d4/037 . d4/037 . d4/037 . d4/037 .
stab:  eb4/047 . eb4/047 . eb4/047 . eb4/047 . eb4/047 . eb4/047 . eb4/047 . eb4/047 .
stab:  f3/047 . f3/047 . f3/047 . f3/047 . f3/047 . f3/047 . f3/047 . f3/047 .
stab:  a3/047 . a3/047 . a3/047 . a3/047 . a3/047 . a3/047 . a3/047 . a3/047 .
bass:  d2 d3 d2 d3 d2 d3 d2 d3 d2 d3 d2 d3 d2 d3 d2 d3
bass:  eb2 eb3 eb2 eb3 eb2 eb3 eb2 eb3 eb2 eb3 eb2 eb3 eb2 eb3 eb2 eb3
bass:  f2 f3 f2 f3 f2 f3 f2 f3 f2 f3 f2 f3 f2 f3 f2 f3
bass:  a1 a2 a1 a2 a1 a2 a1 a2 a1 a2 a1 a2 a1 a2 a1 a2
drums: k h h h k h h h k h h h k h h h
drums: k h s h k h s h k h s h k h s h
drums: k s k s k s k s k s k s k s k s
drums: k s s s S s s s S s S s S S S S

song A B2 BD BU
)";

// The tower: B minor, tense and quick, a pulsing bass and a lead that climbs in fourths. The
// arpeggios alone at first, then the lead; a B section up in the high register that keeps
// climbing; a breakdown of held chords over a ticking clock, and a snare build back to the start.
const char* const kLevel3 = R"(
tempo 140
steps 4
voice lead  pulse    gain=0.27 duty=0.25 pwm=0.1 pwmrate=0.5 a=0.004 d=0.2 s=0.6 r=0.08 vib=0.15 vibrate=5.5 vibdelay=0.2 echo=3 fb=0.35 wet=0.35 pan=-0.35 echopan=0.7 spread=8 width=0.25
voice arp   pulse    gain=0.2 duty=0.125 a=0.001 d=0.3 s=0.45 r=0.05 arp=0.036 gate=0.95 pan=0.6 echo=4 fb=0.3 wet=0.4 echopan=-0.7
voice pad   saw      gain=0.07 a=0.35 d=0.8 s=0.8 r=0.6 lp=1500 spread=12 width=0.9 gate=1 arp=0.1
voice bass  triangle gain=0.55 steps=16 a=0.002 d=0.1 s=0.8 r=0.02 gate=0.7
voice drums drums    kick=0.7 snare=0.36 hat=0.12 open=0.1 crash=0.13 rim=0.18 tom=0.4 hpan=0.55 opan=0.55 rpan=-0.5 cpan=-0.45 tpan=0.5 mpan=-0.5

pattern A gain=0.85
arp:   b3/037 . . . . . . . b3/037 . . . . . . .
arp:   g3/047 . . . . . . . g3/047 . . . . . . .
arp:   a3/047 . . . . . . . a3/047 . . . . . . .
arp:   f#3/047 . . . . . . . f#3/047 . . . . . . .
bass:  b2 . b2 . b2 . b2 . b2 . b2 . b2 . c3 .
bass:  g2 . g2 . g2 . g2 . g2 . g2 . g2 . f#2 .
bass:  a2 . a2 . a2 . a2 . a2 . a2 . a2 . g#2 .
bass:  f#2 . f#2 . f#2 . f#2 . f#2 . f#2 . a#2 . c#3 .
drums: C . h . r . h . k . h . r . h h
drums: k . h . r . h . k . h . r . h h
drums: k . h . r . h . k . h . r . h h
drums: k . h . r . h . k . h . s s S S
drums: k . h . r . h . k . h . r . h h
drums: k . h . r . h . k . h . r . h h
drums: k . h . r . h . k . h . r . h h
drums: k . h . s . h . k . s . S s S S

pattern A2
lead:  b4 . . . e5 . . . f#5 . . . b5 . a5 .
lead:  g5 . . . . . . . f#5 . e5 . d5 . . .
lead:  e5 . . . a5 . . . g5 . f#5 . e5 . c#5 .
lead:  f#5 . . . . . . . . . . . - - - -
lead:  b4 . . . e5 . . . f#5 . . . b5 . d6 .
lead:  c#6 . . . . . b5 . a5 . g5 . f#5 . e5 .
lead:  e5 . . . a5 . . . c#6 . . . e6 . . .
lead:  f#6 . . . . . . . a#5 . . . c#6 . . .
arp:   b3/037 . . . . . . . b3/037 . . . . . . .
arp:   g3/047 . . . . . . . g3/047 . . . . . . .
arp:   a3/047 . . . . . . . a3/047 . . . . . . .
arp:   f#3/047 . . . . . . . f#3/047 . . . . . . .
bass:  b2 . b3 . b2 . b3 . b2 . b3 . b2 . c3 .
bass:  g2 . g3 . g2 . g3 . g2 . g3 . g2 . f#2 .
bass:  a2 . a3 . a2 . a3 . a2 . a3 . a2 . g#2 .
bass:  f#2 . f#3 . f#2 . f#3 . f#2 . f#3 . a#2 . c#3 .
drums: C . h . s . h . k . h k s . h h
drums: k . h . s . h . k . h k s . h h
drums: k . h . s . h . k . h k s . h h
drums: k . h . s . h . k . h k s s S S

pattern B gain=1 to=1.1
lead:  d6 . . . c#6 . b5 . f#5 . . . . . . .
lead:  e6 . . . d6 . c#6 . a5 . . . . . . .
lead:  d6 . . . c#6 . b5 . c6 . . . b5 . g5 .
lead:  a#5 . . . . . c#6 . f#6 . . . e6 . c#6 .
lead:  e6 . . . d6 . c#6 . b5 . . . g5 . . .
lead:  a5 . . . c#6 . e6 . a6 . . . . . . .
lead:  g6 . . . f#6 . e6 . d6 . . . b5 . . .
lead:  a#5 . . . . . . . . . . . - - - -
arp:   e4/037 . . . . . . . e4/037 . . . . . . .
arp:   a3/047 . . . . . . . a3/047 . . . . . . .
arp:   g3/047 . . . . . . . c4/047 . . . . . . .
arp:   f#3/047 . . . . . . . f#3/047 . . . . . . .
arp:   e4/037 . . . . . . . e4/037 . . . . . . .
arp:   a3/047 . . . . . . . a3/047 . . . . . . .
arp:   g3/047 . . . . . . . g3/047 . . . . . . .
arp:   f#3/047 . . . . . . . f#3/047 . f#3/047 . f#3/047 . f#3/047 .
pad:   e3/037 . . . . . . . . . . . . . . . | a3/047 . . . . . . . . . . . . . . .
pad:   g3/047 . . . . . . . c4/047 . . . . . . . | f#3/047 . . . . . . . . . . . . . . .
bass:  e2 . e3 . e2 . e3 . e2 . e3 . e2 . e3 .
bass:  a2 . a3 . a2 . a3 . a2 . a3 . a2 . a3 .
bass:  g2 . g3 . g2 . g3 . c3 . c4 . c3 . c4 .
bass:  f#2 . f#3 . f#2 . f#3 . f#2 f#2 f#3 . f#2 f#2 f#3 .
bass:  e2 . e3 . e2 . e3 . e2 . e3 . e2 . e3 .
bass:  a2 . a3 . a2 . a3 . a2 . a3 . a2 . a3 .
bass:  g2 . g3 . g2 . g3 . g2 . g3 . g2 . g3 .
bass:  f#2 . f#3 . f#2 . f#3 . f#2 f#2 f#3 . f#2 f#2 f#3 .
drums: C . h . s . h k . k h . s . h .
drums: k . h . s . h k . k h . s . h .
drums: k . h . s . h k . k h . s . h .
drums: k . h . s . h k . k h . S s S S
drums: C . h . s . h k . k h . s . h .
drums: k . h . s . h k . k h . s . h .
drums: k . h . s . h k . k h . s . h .
drums: k . h . s . h k . m m t t T T T

pattern BD gain=0.63
mix drums=0.8 lead=0.8
lead:  f#5 . . . . . . . . . . . b4 . . . | d5 . . . . . . . . . . . - - - -
lead:  e5 . . . . . . . . . . . g5 . . . | f#5 . . . . . . . . . . . - - - -
pad:   b3/037 . . . . . . . . . . . . . . . | g3/047 . . . . . . . . . . . . . . .
pad:   e3/037 . . . . . . . . . . . . . . . | f#3/047 . . . . . . . . . . . . . . .
arp:   - - - - - - - - b4/037 . - - - - - - | - - - - - - - - g4/047 . - - - - - -
arp:   - - - - - - - - e4/037 . - - - - - - | - - - - - - - - f#4/047 . - - - - - -
bass:  b1 . . . . . . . . . . . . . . . | g1 . . . . . . . . . . . . . . .
bass:  e2 . . . . . . . . . . . . . . . | f#1 . . . . . . . . . . . . . . .
drums: r . . . r . . . r . . . r . . . | r . . . r . . . r . . . r . r r

pattern BU gain=0.6 to=1.05
lead:  b4 . . . . . . . e5 . . . . . . . | g5 . . . . . . . b5 . . . . . . .
lead:  a5 . . . . . . . c#6 . . . . . . . | f#6 . . . . . . . . . . . - - - -
arp:   b3/037 . b3/037 . b3/037 . b3/037 . b3/037 . b3/037 . b3/037 . b3/037 .
arp:   g3/047 . g3/047 . g3/047 . g3/047 . g3/047 . g3/047 . g3/047 . g3/047 .
arp:   a3/047 . a3/047 . a3/047 . a3/047 . a3/047 . a3/047 . a3/047 . a3/047 .
arp:   f#3/047 . f#3/047 . f#3/047 . f#3/047 . f#3/047 . f#3/047 . f#3/047 . f#3/047 .
bass:  b2 . b2 . b2 . b2 . b2 . b2 . b2 . b2 .
bass:  g2 . g2 . g2 . g2 . g2 . g2 . g2 . g2 .
bass:  a2 a2 a2 a2 a2 a2 a2 a2 a2 a2 a2 a2 a2 a2 a2 a2
bass:  f#2 f#2 f#2 f#2 f#2 f#2 f#2 f#2 f#2 f#2 a#2 a#2 c#3 c#3 f#3 f#3
drums: k . h . k . h . k . h . k . h .
drums: k . h . k . s . k . h . k . s .
drums: k . s . k . s . k . s . k . s .
drums: k s s s S s S s S s S s S S S S

song A A2 B BD BU
)";

// The Doctor's rooftop: C minor at a gallop, four to the floor, shrill arpeggios. A second B an
// octave up, a half-time breakdown of held arpeggios, and a build of rising figures.
const char* const kLevel3Boss = R"(
tempo 156
steps 4
voice lead  pulse    gain=0.27 duty=0.25 a=0.002 d=0.12 s=0.55 r=0.05 vib=0.2 vibrate=7 vibdelay=0.12 echo=3 fb=0.25 wet=0.3 pan=-0.25 echopan=0.5 spread=8 width=0.15
voice arp   pulse    gain=0.28 duty=0.125 a=0.001 d=0.05 s=0.45 r=0.03 arp=0.018 gate=0.8 pan=0.5
voice bass  fm       gain=0.45 ratio=2 index=2.5 idecay=0.04 isus=0.4 a=0.002 d=0.08 s=0.7 r=0.02 gate=0.7 oct=-1
voice drums drums    kick=0.64 snare=0.35 hat=0.11 open=0.09 crash=0.13 tom=0.36 hpan=0.35 opan=0.35 cpan=-0.25 tpan=0.3 mpan=-0.3

pattern A gain=0.85
lead:  c5 . . . g5 . . . f5 . eb5 . d5 . eb5 .
lead:  c5 . . . . . . . bb4 . c5 . d5 . g4 .
lead:  ab4 . . . eb5 . . . d5 . c5 . bb4 . c5 .
lead:  b4 . . . d5 . . . f5 . . . g5 . . .
arp:   c4/037c . . . c4/037c . . . c4/037c . . . c4/037c . . .
arp:   bb3/047c . . . bb3/047c . . . bb3/047c . . . bb3/047c . . .
arp:   ab3/047c . . . ab3/047c . . . ab3/047c . . . ab3/047c . . .
arp:   g3/047a . . . g3/047a . . . g3/047a . . . g3/047a . . .
bass:  c3 . c4 c3 . c3 c4 . c3 . c4 c3 . c3 c4 .
bass:  bb2 . bb3 bb2 . bb2 bb3 . bb2 . bb3 bb2 . bb2 bb3 .
bass:  ab2 . ab3 ab2 . ab2 ab3 . ab2 . ab3 ab2 . ab2 ab3 .
bass:  g2 . g3 g2 . g2 g3 . g2 . g3 g2 g2 g3 g2 g3
drums: K . h . K . h . K . h . K . h .
drums: k . h . k . h . k . h . k . h .
drums: k . h . k . h . k . h . k . h .
drums: k . h . k . h . k . h . k s S S

pattern A2 gain=0.95
lead:  c5 . . . g5 . . . f5 . eb5 . d5 . eb5 .
lead:  c5 . . . eb5 . g5 . c6 . . . bb5 . g5 .
lead:  ab5 . . . g5 . f5 . eb5 . d5 . c5 . eb5 .
lead:  d5 . . . . . . . b4 . . . . . . .
arp:   c4/037c . . . c4/037c . . . c4/037c . . . c4/037c . . .
arp:   bb3/047c . . . bb3/047c . . . bb3/047c . . . bb3/047c . . .
arp:   ab3/047c . . . ab3/047c . . . ab3/047c . . . ab3/047c . . .
arp:   g3/047a . . . g3/047a . . . g3/047a . . . g3/047a . . .
bass:  c3 . c4 c3 . c3 c4 . c3 . c4 c3 . c3 c4 .
bass:  bb2 . bb3 bb2 . bb2 bb3 . bb2 . bb3 bb2 . bb2 bb3 .
bass:  ab2 . ab3 ab2 . ab2 ab3 . ab2 . ab3 ab2 . ab2 ab3 .
bass:  g2 . g3 g2 . g2 g3 . g2 g3 g2 g3 g2 g3 g2 g3
drums: C . h o s . h o k . h o s . h o
drums: k . h o s . h o k . h o s . h o
drums: k . h o s . h o k . h o s . h o
drums: k . h o s . h o k . s s m m t t

pattern B
lead:  eb6 . . . d6 . c6 . g5 . . . . . . .
lead:  f6 . . . eb6 . d6 . bb5 . . . . . . .
lead:  eb6 . . . d6 . c6 . ab5 . . . c6 . eb6 .
lead:  d6 . . . . . b5 . g5 . . . b5 . d6 .
arp:   ab3/047c . . . ab3/047c . . . ab3/047c . . . ab3/047c . . .
arp:   bb3/047c . . . bb3/047c . . . bb3/047c . . . bb3/047c . . .
arp:   c4/037c . . . c4/037c . . . c4/037c . . . c4/037c . . .
arp:   g3/047a . . . g3/047a . . . g3/047a . . . g3/047a . . .
bass:  ab2 . ab3 . ab2 . ab3 . ab2 . ab3 . ab2 . ab3 .
bass:  bb2 . bb3 . bb2 . bb3 . bb2 . bb3 . bb2 . bb3 .
bass:  c3 . c4 . c3 . c4 . c3 . c4 . c3 . c4 .
bass:  g2 . g3 . g2 . g3 . g2 g3 g2 g3 g2 g3 g2 g3
drums: C . h . s . h k k . h . s . h .
drums: k . h . s . h k k . h . s . h .
drums: k . h . s . h k k . h . s . h .
drums: k . h . s . h k k . s s S S S S

pattern B2 gain=1 to=1.1
lead:  c6 . . . eb6 . . . ab6 . . . g6 . eb6 .
lead:  d6 . . . f6 . . . bb6 . . . f6 . d6 .
lead:  eb6 . . . g6 . . . c7 . . . g6 . eb6 .
lead:  d6 . . . b5 . . . g5 . b5 . d6 . f6 .
arp:   ab3/047c . ab3/047c . ab3/047c . ab3/047c . ab3/047c . ab3/047c . ab3/047c . ab3/047c .
arp:   bb3/047c . bb3/047c . bb3/047c . bb3/047c . bb3/047c . bb3/047c . bb3/047c . bb3/047c .
arp:   c4/037c . c4/037c . c4/037c . c4/037c . c4/037c . c4/037c . c4/037c . c4/037c .
arp:   g3/047a . g3/047a . g3/047a . g3/047a . g3/047a . g3/047a . g3/047a . g3/047a .
bass:  ab2 . ab3 . ab2 . ab3 . ab2 . ab3 . ab2 . ab3 .
bass:  bb2 . bb3 . bb2 . bb3 . bb2 . bb3 . bb2 . bb3 .
bass:  c3 . c4 . c3 . c4 . c3 . c4 . c3 . c4 .
bass:  g2 . g3 . g2 . g3 . g2 g3 g2 g3 g2 g3 g2 g3
drums: C . h o s . h k k . h o s . h o
drums: k . h o s . h k k . h o s . h o
drums: k . h o s . h k k . h o s . h o
drums: k . h o s . h k k s s s S S S S

pattern BD gain=0.5
lead:  g5 . . . . . . . . . . . . . . .
lead:  - - - - - - - - f5 . . . eb5 . . .
lead:  c5 . . . . . . . . . . . . . . .
lead:  - - - - - - - - b4 . . . d5 . . .
arp:   c4/037c . . . . . . . . . . . . . . .
arp:   ab3/047c . . . . . . . . . . . . . . .
arp:   f3/037c . . . . . . . . . . . . . . .
arp:   g3/047a . . . . . . . . . . . . . . .
bass:  c3 . . . . . . . c3 . . . . . . .
bass:  ab2 . . . . . . . ab2 . . . . . . .
bass:  f2 . . . . . . . f2 . . . . . . .
bass:  g2 . . . . . . . g2 . . . g2 . . .
drums: k . . . h . . . k . . . h . . .
drums: k . . . h . . . k . h . h . m m

pattern BU gain=0.6 to=1.05
lead:  c5 . eb5 . g5 . c6 . c5 . eb5 . g5 . c6 .
lead:  ab4 . c5 . eb5 . ab5 . ab4 . c5 . eb5 . ab5 .
lead:  bb4 . d5 . f5 . bb5 . bb4 . d5 . f5 . bb5 .
lead:  b4 . d5 . f5 . g5 . b5 . d6 . f6 . g6 .
arp:   c4/037c . c4/037c . c4/037c . c4/037c . c4/037c . c4/037c . c4/037c . c4/037c .
arp:   ab3/047c . ab3/047c . ab3/047c . ab3/047c . ab3/047c . ab3/047c . ab3/047c . ab3/047c .
arp:   bb3/047c . bb3/047c . bb3/047c . bb3/047c . bb3/047c . bb3/047c . bb3/047c . bb3/047c .
arp:   g3/047a . g3/047a . g3/047a . g3/047a . g3/047a . g3/047a . g3/047a . g3/047a .
bass:  c3 c4 c3 c4 c3 c4 c3 c4 c3 c4 c3 c4 c3 c4 c3 c4
bass:  ab2 ab3 ab2 ab3 ab2 ab3 ab2 ab3 ab2 ab3 ab2 ab3 ab2 ab3 ab2 ab3
bass:  bb2 bb3 bb2 bb3 bb2 bb3 bb2 bb3 bb2 bb3 bb2 bb3 bb2 bb3 bb2 bb3
bass:  g2 g3 g2 g3 g2 g3 g2 g3 g2 g3 g2 g3 g2 g3 g2 g3
drums: K . h . k . h . k . h . k . h .
drums: k . s . k . s . k . s . k . s .
drums: k s k s k s k s k s k s k s k s
drums: k s s s S s s s S s S s S S S S

song A A2 B B2 BD BU A2 B2
)";

} // namespace content::sound::scores
