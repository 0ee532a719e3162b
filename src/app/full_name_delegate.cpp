#include "full_name_delegate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QStyle>
#include <QToolTip>

#include "results_model.h"

namespace velandor::app {

QString ElideAroundBody(const QFontMetrics& metrics, const QString& full_name, const QString& body,
                        int width) {
    if (metrics.horizontalAdvance(full_name) <= width) {
        return full_name;
    }
    const qsizetype at = body.isEmpty() ? -1 : full_name.indexOf(body);
    const int room = width - metrics.horizontalAdvance(body);
    if (at < 0 || room <= 0) {
        return metrics.elidedText(full_name, Qt::ElideMiddle, width);
    }
    const QString before = full_name.left(at);
    const QString after = full_name.mid(at + body.size());
    // Each side gets half the room; a side that needs less shows whole and leaves the rest to
    // the other.
    const int before_width = metrics.horizontalAdvance(before);
    const int after_width = metrics.horizontalAdvance(after);
    if (before_width <= room / 2) {
        return before + body + metrics.elidedText(after, Qt::ElideLeft, room - before_width);
    }
    if (after_width <= room - room / 2) {
        return metrics.elidedText(before, Qt::ElideRight, room - after_width) + body + after;
    }
    return metrics.elidedText(before, Qt::ElideRight, room / 2) + body +
           metrics.elidedText(after, Qt::ElideLeft, room - room / 2);
}

namespace {

const QStyle* StyleOf(const QStyleOptionViewItem& item) {
    return item.widget != nullptr ? item.widget->style() : QApplication::style();
}

// The text of `item`, an option initialised for `index`, fitted into its text rectangle.
QString FittedText(const QStyleOptionViewItem& item, const QModelIndex& index) {
    const QStyle* style = StyleOf(item);
    // The style leaves this margin on either side of an item's text.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, item.widget) + 1;
    const QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &item, item.widget);
    const QString body = index.siblingAtColumn(ResultsModel::Body).data().toString();
    return ElideAroundBody(item.fontMetrics, item.text, body, text.width() - 2 * margin);
}

}  // namespace

QString FullNameDelegate::ShownText(const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    return FittedText(item, index);
}

void FullNameDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    item.text = FittedText(item, index);
    StyleOf(item)->drawControl(QStyle::CE_ItemViewItem, &item, painter, item.widget);
}

bool FullNameDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                 const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (event->type() != QEvent::ToolTip || !index.isValid()) {
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    }
    const QString full_name = index.data(Qt::DisplayRole).toString();
    if (ShownText(option, index) == full_name) {
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    }
    // The whole name first, then whatever the row says of itself.
    QString tip = full_name;
    if (const QString own = index.data(Qt::ToolTipRole).toString(); !own.isEmpty()) {
        tip += QLatin1Char('\n') + own;
    }
    QToolTip::showText(event->globalPos(), tip, view);
    return true;
}

}  // namespace velandor::app
