#include "window/result_list.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <algorithm>
#include <climits>
#include <utility>
#include <vector>

namespace {

// Every row gets the size of the longest line: the view then computes one
// size for all rows and lays out a million of them at once, and the
// horizontal scroll bar reaches to the end of the widest line. The longest
// line by bytes stands for the widest; the slack covers the difference
// between glyphs.
class LongestLineDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const auto* model = qobject_cast<const ResultListModel*>(index.model());
    if (model == nullptr || model->lines().empty()) {
      return QStyledItemDelegate::sizeHint(option, index);
    }
    const QModelIndex longest = model->index(int(model->lines().longestRow()));
    return QStyledItemDelegate::sizeHint(option, longest) +
           QSize(2 * option.fontMetrics.averageCharWidth(), 0);
  }
};

}  // namespace

void ResultListModel::setLines(ResultLines lines) {
  beginResetModel();
  m_lines = std::move(lines);
  m_rows = int(std::min<size_t>(m_lines.size(), INT_MAX));
  endResetModel();
}

QString ResultListModel::lineText(int row) const {
  const std::string line = m_lines[size_t(row)];
  return QString::fromUtf8(line.data(), qsizetype(line.size()));
}

QModelIndex ResultListModel::index(int row, int column, const QModelIndex& parent) const {
  if (row < 0 || row >= m_rows || column != 0 || parent.isValid()) return {};
  return createIndex(row, 0);
}

int ResultListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : m_rows;
}

QVariant ResultListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) return lineText(index.row());
  return {};
}

Qt::ItemFlags ResultListModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

ResultListView::ResultListView(QWidget* parent) : QListView(parent), m_model(this) {
  setModel(&m_model);
  setItemDelegate(new LongestLineDelegate(this));
  setUniformItemSizes(true);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  // By pixels, so that the scroll bar's thumb stands for the share of the
  // list that is on screen and follows a drag over the whole list.
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  setWordWrap(false);
  setTextElideMode(Qt::ElideNone);
}

void ResultListView::setLines(ResultLines lines) { m_model.setLines(std::move(lines)); }

void ResultListView::showEnd() {
  const int rows = m_model.rowCount();
  if (rows == 0) return;
  selectionModel()->setCurrentIndex(m_model.index(rows - 1), QItemSelectionModel::NoUpdate);
  scrollToBottom();
}

void ResultListView::updateGeometries() {
  QListView::updateGeometries();
  if (m_model.rowCount() == 0) return;
  // Every row has the same height (the delegate's); the list scrolls by
  // pixels, and its end falls on a row's start only when the screen holds
  // whole rows.
  const int row = sizeHintForRow(0);
  QScrollBar* bar = verticalScrollBar();
  if (row > 0 && bar->maximum() % row != 0) bar->setMaximum((bar->maximum() / row + 1) * row);
}

QString ResultListView::selectedText() const {
  std::vector<std::pair<int, int>> ranges;
  for (const QItemSelectionRange& range : selectionModel()->selection()) {
    ranges.emplace_back(range.top(), range.bottom());
  }
  if (ranges.empty() && currentIndex().isValid()) {
    ranges.emplace_back(currentIndex().row(), currentIndex().row());
  }
  std::sort(ranges.begin(), ranges.end());
  QString text;
  int next = 0;  // the first row not yet copied
  bool first = true;
  for (const auto& [top, bottom] : ranges) {
    for (int row = std::max(top, next); row <= bottom; ++row) {
      if (!first) text += u'\n';
      first = false;
      text += m_model.lineText(row);
    }
    next = std::max(next, bottom + 1);
  }
  return text;
}

void ResultListView::copy() {
  const QString text = selectedText();
  if (!text.isEmpty()) QGuiApplication::clipboard()->setText(text);
}

void ResultListView::keyPressEvent(QKeyEvent* event) {
  // Qt's own copies the current line only.
  if (event == QKeySequence::Copy) {
    copy();
    event->accept();
    return;
  }
  QListView::keyPressEvent(event);
}

void ResultListView::contextMenuEvent(QContextMenuEvent* event) {
  QMenu menu(this);
  QAction* copyAction = menu.addAction(QStringLiteral("&Kopieren"), this, &ResultListView::copy);
  copyAction->setShortcut(QKeySequence::Copy);
  copyAction->setEnabled(selectionModel()->hasSelection() || currentIndex().isValid());
  QAction* all = menu.addAction(QStringLiteral("Alles &auswählen"), this, &QListView::selectAll);
  all->setShortcut(QKeySequence::SelectAll);
  menu.exec(event->globalPos());
}
