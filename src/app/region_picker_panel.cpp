#include "region_picker_panel.h"

#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QToolButton>

#include "gbk_qt.h"
#include "shell/region_picker.h"
#include "shell/settings_store.h"
#include "text/gbk.h"

namespace velandor::app {
namespace {

// A label that closes the panel when clicked.
class ClosingLabel : public QLabel {
  public:
    ClosingLabel(const QString& text, QWidget* parent, QWidget* panel)
        : QLabel(text, parent), panel_(panel) {
        setCursor(Qt::PointingHandCursor);
    }

  protected:
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton) {
            panel_->hide();
        }
        QLabel::mousePressEvent(event);
    }

  private:
    QWidget* panel_;
};

void SelectRow(QListWidget* list, int row) {
    if (row >= 0 && row < list->count()) {
        list->setCurrentRow(row);
    } else {
        list->setCurrentRow(-1);
    }
}

}  // namespace

RegionPickerPanel::RegionPickerPanel(const SettingsStore& settings, QWidget* parent)
    : QFrame(parent), settings_(settings) {
    setObjectName(QStringLiteral("外形框dq"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("图片框2"));
    icon->setPixmap(QIcon(QStringLiteral(":/region-icon.svg")).pixmap(16, 16));
    icon->setGeometry(8, 7, 16, 16);
    auto* hint =
        new ClosingLabel(QStringLiteral("您可以自行输入地区名称,或在以下列表中选择"), this, this);
    hint->setObjectName(QStringLiteral("透明标签sj"));
    hint->setGeometry(28, 6, 260, 18);
    auto* close_mark = new ClosingLabel(QStringLiteral("x"), this, this);
    close_mark->setObjectName(QStringLiteral("透明标签xp1"));
    close_mark->setGeometry(300, 4, 12, 18);
    provinces_ = new QListWidget(this);
    provinces_->setObjectName(QStringLiteral("超级列表框sj"));
    provinces_->setGeometry(14, 29, 144, 198);
    cities_ = new QListWidget(this);
    cities_->setObjectName(QStringLiteral("超级列表框cj"));
    cities_->setGeometry(163, 29, 142, 198);
    auto* close_button = new QToolButton(this);
    close_button->setObjectName(QStringLiteral("图形按钮姓氏选择框"));
    close_button->setGeometry(234, 237, 71, 22);
    close_button->setIcon(QIcon(QStringLiteral(":/region-close.svg")));
    close_button->setIconSize({71, 22});
    close_button->setAutoRaise(true);
    connect(close_button, &QToolButton::clicked, this, &QWidget::hide);

    connect(provinces_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0) {
            FillCities();
        }
    });
    // A city the user selects is picked, also by clicking the row that is already current (the
    // only row of 北京市); rows the panel selects itself are not.
    connect(cities_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0 && !selecting_) {
            CityPicked();
        }
    });
    connect(cities_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        if (item == cities_->currentItem()) {
            CityPicked();
        }
    });
    connect(provinces_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        hide();
        emit RegionPicked(FromGbk(RegionPrefixOf(ToGbk(item->text()))));
    });
    connect(cities_, &QListWidget::itemDoubleClicked, this, &QWidget::hide);
}

void RegionPickerPanel::FillProvinces() {
    const QSignalBlocker block(provinces_);
    provinces_->clear();
    for (const std::string& province : ProvinceNames()) {
        provinces_->addItem(FromGbk(province));
    }
    const QSignalBlocker block_cities(cities_);
    cities_->clear();
    cities_->addItem(QStringLiteral("北京市"));
}

void RegionPickerPanel::FillCities() {
    selecting_ = true;
    cities_->clear();
    const QListWidgetItem* province = provinces_->currentItem();
    if (province != nullptr) {
        for (const std::string& city : CityNames(ToGbk(province->text()))) {
            cities_->addItem(FromGbk(city));
        }
    }
    cities_->setCurrentRow(0);
    selecting_ = false;
    // The picker's place is a convenience; the main window reports the settings file it shares.
    static_cast<void>(settings_.Write(Gbk("地区1"), std::to_string(provinces_->currentRow())));
}

void RegionPickerPanel::CityPicked() {
    emit RegionPicked(FromGbk(RegionPrefixOf(ToGbk(cities_->currentItem()->text()))));
    static_cast<void>(settings_.Write({{Gbk("地区1"), std::to_string(provinces_->currentRow())},
                                       {Gbk("地区2"), std::to_string(cities_->currentRow())}}));
}

void RegionPickerPanel::Toggle() {
    move(203, y());
    setVisible(!isVisible());
    if (!isVisible()) {
        return;
    }
    raise();
    // Reopening shows the last pick; it does not pick again.
    {
        const QSignalBlocker block(provinces_);
        // With nothing stored the first province shows, so the city list is never empty.
        SelectRow(provinces_,
                  settings_.ReadInt(Gbk("地区1"), std::max(0, provinces_->currentRow())));
    }
    FillCities();
    selecting_ = true;
    SelectRow(cities_, settings_.ReadInt(Gbk("地区2"), cities_->currentRow()));
    selecting_ = false;
}

}  // namespace velandor::app
