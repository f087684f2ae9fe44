#pragma once
// Puts measured pieces onto pages: a group (a measurement's block, the signature lines) moves to
// the next page as a whole when it does not fit the rest of the page but would fit an empty one;
// a group taller than a page breaks between its pieces.
#include <functional>
#include <vector>

namespace zemat::report {

struct Piece {
  double height = 0;
  // Draws the piece with its top at y on the current page.
  std::function<void(double y)> draw;
};

struct PlacedPiece {
  const Piece* piece = nullptr;
  double y = 0;
};

using Page = std::vector<PlacedPiece>;

class PageFlow {
 public:
  // `pageHeight`: the height pieces may fill on each page; `gap`: space between groups.
  PageFlow(double pageHeight, double gap) : pageHeight_(pageHeight), gap_(gap) { pages_.emplace_back(); }

  void AddGroup(const std::vector<Piece>& group);
  // At least one page, also when nothing was added.
  const std::vector<Page>& Pages() const { return pages_; }

 private:
  void Place(const Piece& piece);
  void NewPage();

  double pageHeight_;
  double gap_;
  double y_ = 0;
  std::vector<Page> pages_;
};

}  // namespace zemat::report
