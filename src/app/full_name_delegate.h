// How the column "公司名" draws a name too long for its width: the body stays whole and the
// region prefix and industry suffix give way around it, "新疆维…水天软件有限公司" rather than
// "新疆维吾…有限公司". A shortened name shows in full in its tooltip.
#pragma once

#include <QFontMetrics>
#include <QString>
#include <QStyledItemDelegate>

namespace velandor::app {

// `full_name` fitted into `width` pixels with `body` kept whole where it fits: the text before the
// body loses its end, the text after it its beginning. A name without `body` is cut in the middle.
QString ElideAroundBody(const QFontMetrics& metrics, const QString& full_name, const QString& body,
                        int width);

// Draws column "公司名" of the results table; the body is read from the row's column "主体".
class FullNameDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

    // The text the cell shows for `index` drawn in `option`.
    QString ShownText(const QStyleOptionViewItem& option, const QModelIndex& index) const;
};

}  // namespace velandor::app
