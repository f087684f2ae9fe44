#include "report/page_flow.h"

namespace zemat::report {

void PageFlow::AddGroup(const std::vector<Piece>& group) {
  if (group.empty()) return;
  double total = 0;
  for (const Piece& piece : group) total += piece.height;
  if (y_ > 0) {
    y_ += gap_;
    if (y_ + total > pageHeight_ && total <= pageHeight_) NewPage();
  }
  for (const Piece& piece : group) Place(piece);
}

void PageFlow::Place(const Piece& piece) {
  // A piece taller than a page still gets a page of its own (it is cut at the page's end).
  if (y_ > 0 && y_ + piece.height > pageHeight_) NewPage();
  pages_.back().push_back({&piece, y_});
  y_ += piece.height;
}

void PageFlow::NewPage() {
  pages_.emplace_back();
  y_ = 0;
}

}  // namespace zemat::report
