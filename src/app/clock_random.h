// The program's random source: the standard library's generator, seeded
// once from the clock; and the board that any game of any seed plays, for
// whoever needs a board without playing it.
#ifndef TESSAN_APP_CLOCK_RANDOM_H_
#define TESSAN_APP_CLOCK_RANDOM_H_

#include <cstdint>
#include <random>

#include "game/xgame.h"

namespace tessan {

// Returns the current time in whole seconds since 1970-01-01 UTC, truncated
// to 32 bits: two runs started in the same second get the same seed.
std::uint32_t clock_seed();

class SeededRandom : public RandomSource {
 public:
  explicit SeededRandom(std::uint32_t seed) : engine_(seed) {}

  // Returns the top 15 bits of the next 32-bit result, which are uniform
  // over 0..kMaxDraw.
  int draw() override;

 private:
  std::mt19937 engine_;
};

// Returns the generator of the session seeded with `seed`, ready to draw the
// board of its game number `game` (1 for the first): the results of the games
// before it are drawn and dropped, 28 per game, so this takes time in
// proportion to `game`. A `game` of 1 or less gives the first.
SeededRandom random_at_game(std::uint32_t seed, int game);

// Returns the constants of the board that game number `game` of the session
// seeded with `seed` plays, as random_at_game() counts games: the board that
// the console program started at second `seed` shows in its game `game`.
Constants board_of(std::uint32_t seed, int game);

}  // namespace tessan

#endif  // TESSAN_APP_CLOCK_RANDOM_H_
