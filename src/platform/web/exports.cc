// The boards of the game for the page, callable on a module instance
// without running main(): the page finds the board of a date by looking at
// the boards of many seeds, and it takes them from here rather than from a
// copy of the generator or of the formulas of its own. The page calls them
// with ccall:
//
//   tessan_board(seed, game)        returns the constants of the board that
//                                   game number `game` (from 1) of the
//                                   session seeded with `seed` plays, c1 to
//                                   c14 as bits 0 to 13 (a bit set for
//                                   TRUE); -1 for a game below 1. It takes
//                                   time in proportion to `game`: how far
//                                   the page looks is the page's to decide.
//                                   The seed is the 32 bits of the argument,
//                                   so 4294967295 may come as -1.
//   tessan_score(board, position)   returns the score of a position on a
//                                   board that tessan_board gave, 0 to 7:
//                                   how many formulas are TRUE, with p, q, r
//                                   and s TRUE where bits 0, 1, 2 and 3 of
//                                   `position` are set; -1 for a board of
//                                   more than 14 bits or a position of more
//                                   than 4, or a negative one.
#include <emscripten.h>

#include <cstddef>
#include <cstdint>

#include "app/clock_random.h"
#include "game/xgame.h"

namespace tessan {

namespace {

constexpr int kAllConstants = (1 << 14) - 1;
constexpr int kAllPositions = (1 << 4) - 1;

int bits_of(const Constants& c) {
  int bits = 0;
  for (std::size_t i = 0; i < c.size(); ++i) {
    if (c[i]) bits |= 1 << i;
  }
  return bits;
}

Constants constants_of(int bits) {
  Constants c{};
  for (std::size_t i = 0; i < c.size(); ++i) c[i] = ((bits >> i) & 1) != 0;
  return c;
}

}  // namespace

}  // namespace tessan

extern "C" {

EMSCRIPTEN_KEEPALIVE int tessan_board(std::uint32_t seed, int game) {
  using namespace tessan;
  if (game < 1) return -1;
  return bits_of(board_of(seed, game));
}

EMSCRIPTEN_KEEPALIVE int tessan_score(int board, int position) {
  using namespace tessan;
  if (board < 0 || board > kAllConstants || position < 0 ||
      position > kAllPositions) {
    return -1;
  }
  const Position at = {(position & 1) != 0, (position & 2) != 0,
                       (position & 4) != 0, (position & 8) != 0};
  return score_of(at, constants_of(board));
}

}  // extern "C"
