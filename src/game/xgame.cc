#include "game/xgame.h"

#include <algorithm>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <tuple>

namespace tessan {

namespace {

// The letters of p, q, r and s, the only lower-case letters on the board.
constexpr std::string_view kPropositionLetters = "pqrs";

// One formula of the board, described once.
struct Formula {
  // Its record before the value is `before`, the first constant, `between`,
  // the second constant and `after`. Text items that follow one another
  // are written with nothing between them, so each run of text between the
  // constants is one item.
  std::string_view before;
  std::string_view between;
  std::string_view after;
  // Its value at a position, given its two constants in the order the
  // record shows them.
  bool (*value)(const Position& at, bool first, bool second);
};

// The board, F1 to F7. Each formula in turn takes the next two constants,
// so that formula k has c(2k-1) and c(2k).
constexpr std::array<Formula, 7> kFormulas = {{
    {" ( p   AND  ", " ) OR (", "   AND   s )  = ",
     [](const Position& at, bool first, bool second) {
       return (at.p && first) || (second && at.s);
     }},
    {"  ", "   AND ( q   OR ( r   AND  ", " )) = ",
     [](const Position& at, bool first, bool second) {
       return first && (at.q || (at.r && second));
     }},
    {"(( p   AND  ", " ) OR  ", " ) AND   s    = ",
     [](const Position& at, bool first, bool second) {
       return ((at.p && first) || second) && at.s;
     }},
    {" ( s AND NOT", " ) OR ( r AND NOT", " )  = ",
     [](const Position& at, bool first, bool second) {
       return (at.s && !first) || (at.r && !second);
     }},
    {" ( q AND NOT", " ) OR ( p AND NOT", " )  = ",
     [](const Position& at, bool first, bool second) {
       return (at.q && !first) || (at.p && !second);
     }},
    {" ( s  OR NOT", " ) AND NOT ( r OR", " )  = ",
     [](const Position& at, bool first, bool second) {
       return (at.s || !first) && !(at.r || second);
     }},
    {" ( p  OR NOT", " ) AND NOT ( s OR", " )  = ",
     [](const Position& at, bool first, bool second) {
       return (at.p || !first) && !(at.s || second);
     }},
}};

// Calls `place(false)` for each proposition letter in `characters`.
template <typename Visit>
constexpr void for_each_letter(std::string_view characters, Visit place) {
  for (char letter : characters) {
    if (kPropositionLetters.find(letter) != std::string_view::npos) {
      place(false);
    }
  }
}

// Calls `place(holds_constant)` for each operand place of `formula`, in the
// order its record writes them: each proposition letter in a text holds a
// proposition, and the two constants stand between the texts.
template <typename Visit>
constexpr void for_each_operand(const Formula& formula, Visit place) {
  for_each_letter(formula.before, place);
  place(true);
  for_each_letter(formula.between, place);
  place(true);
  for_each_letter(formula.after, place);
}

constexpr bool has_four_operands_two_of_them_constants(const Formula& formula) {
  int operands = 0;
  int constants = 0;
  for_each_operand(formula, [&](bool holds_constant) {
    ++operands;
    if (holds_constant) ++constants;
  });
  return operands == 4 && constants == 2;
}

// The columns that a formula's record takes before its value: the record's
// leading blank, its texts and its two constants of two columns each.
constexpr std::size_t width_before_value(const Formula& formula) {
  return 1 + formula.before.size() + 2 + formula.between.size() + 2 +
         formula.after.size();
}

// Every operand place takes one result, so a game always moves the
// generator on by kDrawsPerGame; the constants fill c1 to c14 exactly.
static_assert(std::all_of(kFormulas.begin(), kFormulas.end(),
                          has_four_operands_two_of_them_constants));
static_assert(4 * kFormulas.size() == kDrawsPerGame);
static_assert(2 * kFormulas.size() == std::tuple_size_v<Constants>);
static_assert(kFormulas.size() == std::tuple_size_v<FormulaValues>);
// The equals signs stand in one column, the 39th, on every formula row.
static_assert(std::all_of(kFormulas.begin(), kFormulas.end(),
                          [](const Formula& formula) {
                            return width_before_value(formula) == 40 &&
                                   formula.after.ends_with("= ");
                          }));

// Returns the two constants of formula `index` (0 for F1), in the order its
// record shows them.
std::span<const bool, 2> constants_of(const Constants& c, std::size_t index) {
  return std::span<const bool>(c).subspan(2 * index).first<2>();
}

// Writes one formula record: the formula with its constants in place, then
// its value and its score marker.
void write_formula(Console& console, const Formula& formula,
                   std::span<const bool, 2> constants, bool value) {
  console.write({text(formula.before), truth(constants[0]),
                 text(formula.between), truth(constants[1]),
                 text(formula.after), truth(value), text("    SCORE ="),
                 text(value ? "+1" : " 0")});
}

// Shows and scores the board for `position`, adding its step score to
// `total`.
void show_board(Console& console, const Position& position, const Constants& c,
                std::int32_t& total) {
  console.write_empty();
  console.write({text("p ="), truth(position.p), text("           q ="),
                 truth(position.q), text("           r ="), truth(position.r),
                 text("            s ="), truth(position.s)});

  const FormulaValues f = evaluate(position, c);
  for (std::size_t k = 0; k < kFormulas.size(); ++k) {
    console.write_empty();
    write_formula(console, kFormulas[k], constants_of(c, k), f[k]);
  }

  const std::int32_t points = score_of(position, c);
  total += points;

  const Item kIndent = text("                                             ");
  console.write({kIndent, text("---------")});
  console.write({kIndent, text("SCORE ="), integer(points),
                 text("   TOTAL SCORE ="), integer(total)});
}

// Returns the proposition that a move letter names, or nullptr: only the
// four lower-case letters name one.
bool* proposition_named(Position& position, char letter) {
  bool* const propositions[] = {&position.p, &position.q, &position.r,
                                &position.s};
  const std::size_t index = kPropositionLetters.find(letter);
  return index == std::string_view::npos ? nullptr : propositions[index];
}

// Asks until the player names a proposition that is still FALSE, turns it
// TRUE and announces the change.
void take_step(Console& console, Position& position) {
  for (;;) {
    console.write_empty();
    console.write({text("Which one of p, q, r and s (only among those false) "),
                   text("do you want to change?")});
    const std::string letter = console.read_field(1);

    bool* const named = proposition_named(position, letter[0]);
    if (named == nullptr) continue;  // Names nothing: ask again silently.
    if (*named) {
      console.write(
          {text("* * * ERROR * * * "), text(letter), text(" is already TRUE")});
      continue;
    }
    console.write_empty(3);
    console.write(
        {text("Let's change "), text(letter), text(" from FALSE to TRUE:")});
    *named = true;
    return;
  }
}

bool all_true(const Position& position) {
  return position.p && position.q && position.r && position.s;
}

}  // namespace

Constants draw_constants(RandomSource& random) {
  Constants c{};
  std::size_t next = 0;
  for (const Formula& formula : kFormulas) {
    for_each_operand(formula, [&](bool holds_constant) {
      const bool value = truth_of_draw(random.draw());
      if (holds_constant) c[next++] = value;
    });
  }
  return c;
}

void pass_over_games(RandomSource& random, int games) {
  for (int game = 0; game < games; ++game) {
    for (int result = 0; result < kDrawsPerGame; ++result) random.draw();
  }
}

FormulaValues evaluate(const Position& position, const Constants& c) {
  FormulaValues values{};
  for (std::size_t k = 0; k < kFormulas.size(); ++k) {
    const std::span<const bool, 2> constants = constants_of(c, k);
    values[k] = kFormulas[k].value(position, constants[0], constants[1]);
  }
  return values;
}

int score_of(const Position& position, const Constants& c) {
  const FormulaValues values = evaluate(position, c);
  return static_cast<int>(std::count(values.begin(), values.end(), true));
}

void xgame(Console& console, RandomSource& random, std::int32_t& total) {
  total = 0;
  Position position;
  const Constants constants = draw_constants(random);
  for (;;) {
    show_board(console, position, constants, total);
    if (all_true(position)) return;
    take_step(console, position);
  }
}

}  // namespace tessan
