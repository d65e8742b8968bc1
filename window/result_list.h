// Memo1, the result list: every line of the last run, read-only, in a view
// that draws only the lines on screen, so that the million lines of a huge
// drawing cost little more than their bytes. Each line is one row; rows are
// selected with the mouse or the keyboard (Shift, Ctrl+A) and copied with
// Ctrl+C or the context menu, as lines ended by line feeds.
#ifndef TUBRAL_WINDOW_RESULT_LIST_H_
#define TUBRAL_WINDOW_RESULT_LIST_H_

#include <QAbstractListModel>
#include <QListView>
#include <QString>

#include "window/result_lines.h"

// The lines as a list model of one column; each line is UTF-8.
class ResultListModel : public QAbstractListModel {
  Q_OBJECT

 public:
  using QAbstractListModel::QAbstractListModel;

  // Holds `lines` in place of the lines it held.
  void setLines(ResultLines lines);
  const ResultLines& lines() const { return m_lines; }
  QString lineText(int row) const;

  // Without the calls of rowCount and columnCount that the default makes:
  // the view asks for every row's index when it lays out the list.
  QModelIndex index(int row, int column = 0, const QModelIndex& parent = {}) const override;
  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 private:
  ResultLines m_lines;
  int m_rows = 0;  // rowCount()
};

class ResultListView : public QListView {
  Q_OBJECT

 public:
  explicit ResultListView(QWidget* parent = nullptr);

  // Shows `lines` in place of what it showed, the selection gone, scrolled
  // to the top.
  void setLines(ResultLines lines);
  // Puts the current row on the last line and scrolls to it: the summary
  // at the end of a run is what the user looks for first. The lines on
  // screen are then whole, the first as well as the last.
  void showEnd();

  const ResultListModel& lines() const { return m_model; }
  // The selected lines in their order, each but the last followed by a
  // line feed; the current line when none is selected.
  QString selectedText() const;

 public slots:
  // Puts selectedText() on the clipboard.
  void copy();

 protected:
  // Lets the list scroll on to the next whole line: scrolled to the end,
  // the first line on screen is whole too, with room left below the last.
  void updateGeometries() override;
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  ResultListModel m_model;
};

#endif  // TUBRAL_WINDOW_RESULT_LIST_H_
