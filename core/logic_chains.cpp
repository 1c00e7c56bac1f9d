// logic_chains.cpp: X-chains, XY-chains and alternating inference chains.
//
// A chain is a list of (cell, digit) nodes joined in turn by strong links (at least one of the two
// is true: the only two places of a digit in a unit, or the only two digits of a cell) and weak
// links (not both are true: one digit in two cells that see each other, or two digits of one
// cell). Starting with "the first node is false" and following strong, weak, strong, ... links,
// each node reached over a strong link is true, so either the first node or that node is true.
// What follows from that by the rule alone is removed:
//  - both nodes carry digit d: a cell that sees both cells cannot take d;
//  - (alternating inference chains only) both sit in one cell: that cell keeps only their two
//    digits; they sit in two cells that see each other: each cell loses the other node's digit.
// X-chains use one digit and unit links only; XY-chains use bivalue cells only, entered and left
// by a digit and crossed by the cell's strong link. The search is breadth-first from every start,
// so the shortest chains come first, and bounded in length.
#include <algorithm>
#include <array>

#include "core/logic_techniques.h"
#include "core/logic_text.h"

namespace varnik::logic {
namespace {

enum class Kind { X, XY, Any };

constexpr int kMaxNodes = 24;  // longer chains are not worth explaining
constexpr int kNone = -1;

int nodeOf(int cell, int digit) {
  return cell * 9 + digit - 1;
}
int cellOfNode(int node) {
  return node / 9;
}
int digitOfNode(int node) {
  return node % 9 + 1;
}

class ChainSearch {
 public:
  ChainSearch(const LogicBoard& board, Kind kind) : m_board(board), m_kind(kind) {}

  std::optional<Step> run() {
    std::optional<Step> best;
    int bestLength = kMaxNodes + 1;
    for (int start = 0; start < 729; ++start) {
      if (!usable(start)) continue;
      std::optional<Step> step = fromStart(start, bestLength);
      if (step) {
        bestLength = static_cast<int>(m_lastLength);
        best = std::move(step);
      }
    }
    return best;
  }

 private:
  bool has(int node) const {
    return (m_board.candidates(cellOfNode(node)) & bitOf(digitOfNode(node))) != 0;
  }
  bool usable(int node) const {
    if (!has(node)) return false;
    return m_kind != Kind::XY || std::popcount(m_board.candidates(cellOfNode(node))) == 2;
  }

  // The nodes a false node makes true.
  template <typename Visit>
  void strongLinks(int node, Visit&& visit) const {
    const int cell = cellOfNode(node);
    const int digit = digitOfNode(node);
    const std::uint16_t m = m_board.candidates(cell);
    if (m_kind != Kind::X && std::popcount(m) == 2) {
      visit(nodeOf(cell, std::countr_zero(static_cast<std::uint16_t>(m & ~bitOf(digit)))));
    }
    if (m_kind == Kind::XY) return;
    for (const std::uint8_t unit : kUnits.unitsOf[static_cast<std::size_t>(cell)]) {
      const std::uint16_t places = placesIn(m_board, unit, digit);
      if (std::popcount(places) != 2) continue;
      for (int i = 0; i < 9; ++i) {
        const int other = kUnits.cells[unit][static_cast<std::size_t>(i)];
        if ((places & (1U << i)) && other != cell) visit(nodeOf(other, digit));
      }
    }
  }

  // The nodes a true node makes false.
  template <typename Visit>
  void weakLinks(int node, Visit&& visit) const {
    const int cell = cellOfNode(node);
    const int digit = digitOfNode(node);
    for (const std::uint8_t p : kUnits.peers[static_cast<std::size_t>(cell)]) {
      const int other = nodeOf(p, digit);
      if (usable(other)) visit(other);
    }
    if (m_kind != Kind::Any) return;
    const std::uint16_t m = m_board.candidates(cell);
    for (int d = 1; d <= 9; ++d) {
      if (d != digit && (m & bitOf(d))) visit(nodeOf(cell, d));
    }
  }

  // What a chain from start (false) to end (true) removes.
  Step eliminationsOf(int start, int end) const {
    Step step;
    const int a = cellOfNode(start);
    const int x = cellOfNode(end);
    const int da = digitOfNode(start);
    const int dx = digitOfNode(end);
    if (da == dx && a != x) {
      for (const std::uint8_t c : kUnits.peers[static_cast<std::size_t>(a)]) {
        if (c != x && sharesUnit(c, x)) eliminate(m_board, step, c, da);
      }
    } else if (m_kind == Kind::Any && da != dx) {
      if (a == x) {
        for (int d = 1; d <= 9; ++d) {
          if (d != da && d != dx) eliminate(m_board, step, a, d);
        }
      } else if (sharesUnit(a, x)) {
        eliminate(m_board, step, a, dx);
        eliminate(m_board, step, x, da);
      }
    }
    return step;
  }

  std::optional<Step> fromStart(int start, int lengthLimit) {
    m_parentOfTrue.fill(kNone);
    m_parentOfFalse.fill(kNone);
    m_depthOfFalse.fill(0);
    m_parentOfFalse[static_cast<std::size_t>(start)] = start;
    // Queue of false nodes to extend; each expands into true nodes and their weak neighbours.
    std::array<int, 729> queue{};
    int head = 0;
    int tail = 0;
    queue[static_cast<std::size_t>(tail++)] = start;
    m_depthOfFalse[static_cast<std::size_t>(start)] = 1;
    while (head < tail) {
      const int node = queue[static_cast<std::size_t>(head++)];
      const int depth = m_depthOfFalse[static_cast<std::size_t>(node)];
      if (depth + 1 >= lengthLimit) continue;
      std::optional<Step> found;
      strongLinks(node, [&](int t) {
        if (found || m_parentOfTrue[static_cast<std::size_t>(t)] != kNone) return;
        m_parentOfTrue[static_cast<std::size_t>(t)] = node;
        if (depth >= 3) {  // two strong links at least
          Step step = eliminationsOf(start, t);
          if (!step.eliminations.empty()) {
            m_lastLength = static_cast<std::size_t>(depth + 1);
            found = describe(std::move(step), start, t);
            return;
          }
        }
        weakLinks(t, [&](int f) {
          if (m_parentOfFalse[static_cast<std::size_t>(f)] != kNone) return;
          m_parentOfFalse[static_cast<std::size_t>(f)] = t;
          m_depthOfFalse[static_cast<std::size_t>(f)] = depth + 2;
          queue[static_cast<std::size_t>(tail++)] = f;
        });
      });
      if (found) return found;
    }
    return std::nullopt;
  }

  // The chain's nodes from start to end.
  std::vector<int> path(int start, int end) const {
    std::vector<int> reversed{end};
    int node = end;
    bool isTrue = true;
    while (!(node == start && !isTrue)) {
      node = isTrue ? m_parentOfTrue[static_cast<std::size_t>(node)]
                    : m_parentOfFalse[static_cast<std::size_t>(node)];
      isTrue = !isTrue;
      reversed.push_back(node);
    }
    return {reversed.rbegin(), reversed.rend()};
  }

  Step describe(Step step, int start, int end) const {
    const std::vector<int> nodes = path(start, end);
    step.technique = m_kind == Kind::X ? Technique::XChain
                                       : (m_kind == Kind::XY ? Technique::XYChain : Technique::Aic);
    step.mainCell = step.eliminations.front().cell;
    std::uint16_t digits = 0;
    std::string chain;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
      const int cell = cellOfNode(nodes[i]);
      const int digit = digitOfNode(nodes[i]);
      if (std::find(step.cells.begin(), step.cells.end(), cell) == step.cells.end()) {
        step.cells.push_back(cell);
      }
      digits |= bitOf(digit);
      if (i > 0) chain += i % 2 == 1 ? "=" : "-";
      chain += cellName(cell);
      if (m_kind != Kind::X) {
        chain += '(';
        chain += static_cast<char>('0' + digit);
        chain += ')';
      }
    }
    for (int d = 1; d <= 9; ++d) {
      if (digits & bitOf(d)) step.digits.push_back(d);
    }
    const int da = digitOfNode(start);
    const std::string removed = [&] {
      std::string text;
      for (const CellDigit& e : step.eliminations) {
        if (!text.empty()) text += "、";
        text += cellName(e.cell) + "的" + std::to_string(e.digit);
      }
      return text;
    }();
    if (m_kind == Kind::X) {
      step.explanation = "X链：数字" + std::to_string(da) + "的链" + chain +
                         "（=强链，-弱链），两端至少一个是" + std::to_string(da) + "，可删去" +
                         removed;
    } else if (m_kind == Kind::XY) {
      step.explanation = "XY链：" + chain + "（=强链，-弱链），两端至少一个是" +
                         std::to_string(da) + "，可删去" + removed;
    } else {
      step.explanation =
          "交替推理链：" + chain + "（=强链，-弱链），两端至少一个成立，可删去" + removed;
    }
    return step;
  }

  const LogicBoard& m_board;
  Kind m_kind;
  std::array<int, 729> m_parentOfTrue{};
  std::array<int, 729> m_parentOfFalse{};
  std::array<int, 729> m_depthOfFalse{};
  std::size_t m_lastLength = 0;
};

}  // namespace

std::optional<Step> xChain(const LogicBoard& board) {
  return ChainSearch(board, Kind::X).run();
}

std::optional<Step> xyChain(const LogicBoard& board) {
  return ChainSearch(board, Kind::XY).run();
}

std::optional<Step> aic(const LogicBoard& board) {
  return ChainSearch(board, Kind::Any).run();
}

}  // namespace varnik::logic
