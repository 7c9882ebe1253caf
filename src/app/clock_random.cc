/*
 * Derives a seed from the clock, wraps mt19937 so each draw keeps its top 15 bits, and reaches the
 * board of any game by dropping the earlier games' draws.
 */
#include "app/clock_random.h"

#include "platform/platform.h"

namespace tessan {

std::uint32_t clock_seed() {
  return static_cast<std::uint32_t>(platform::seconds_since_epoch());
}

int SeededRandom::draw() {
  static_assert(std::mt19937::min() == 0 && std::mt19937::max() == 0xffffffff);
  // Shifting right by 17 keeps the top 15 bits, so 0xffffffff >> 17 gives 32767, which is
  // kMaxDraw.
  return static_cast<int>(engine_() >> 17);
}

SeededRandom random_at_game(std::uint32_t seed, int game) {
  SeededRandom random(seed);
  // Compared before subtracting, which could overflow for the least int.
  pass_over_games(random, game > 1 ? game - 1 : 0);
  return random;
}

Constants board_of(std::uint32_t seed, int game) {
  SeededRandom random = random_at_game(seed, game);
  return draw_constants(random);
}

}  // namespace tessan
