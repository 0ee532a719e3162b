#include "results_menu.h"

#include <QAbstractProxyModel>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QTableView>
#include <string_view>
#include <vector>

#include "gbk_qt.h"
#include "platform/file_io.h"
#include "results_model.h"
#include "text/gbk.h"
#include "text/gbk_search.h"
#include "text/units.h"
#include "views/own_list.h"
#include "write_failure.h"

namespace velandor::app {

ResultsMenu::ResultsMenu(QTableView& table, const ResultsModel& results, ResultsMenuHooks hooks,
                         QObject* parent)
    : QObject(parent), table_(table), results_(results), hooks_(std::move(hooks)) {
    menu_ = new QMenu(&table);
    menu_->setObjectName(QStringLiteral("隐藏菜单"));
    copy_ = menu_->addAction(QStringLiteral("复制公司名"), this, &ResultsMenu::Copy);
    menu_->addSeparator();
    evaluate_ = menu_->addAction(QStringLiteral("测算公司名"), this, &ResultsMenu::Evaluate);
    menu_->addSeparator();
    duplicate_check_ = menu_->addAction(QStringLiteral("公司重名查询"), this,
                                        [this] { hooks_.check_duplicates(FromGbk(body_)); });
    menu_->addSeparator();
    const QString restriction_texts[4] = {
        QStringLiteral("将A设置为限定词"), QStringLiteral("将B设置为限定词"),
        QStringLiteral("将C设置为限定词"), QStringLiteral("将D设置为限定词")};
    for (int slot = 0; slot < 4; ++slot) {
        restriction_[slot] = menu_->addAction(restriction_texts[slot], this,
                                              [this, slot] { TakeRestriction(slot); });
    }
    menu_->addSeparator();
    shortlist_ =
        menu_->addAction(QStringLiteral("将E加入自选列表"), this, &ResultsMenu::AddToShortlist);
    menu_->addSeparator();
    export_ = menu_->addAction(QStringLiteral("导出所有公司名"), this, &ResultsMenu::ExportNames);
    connect(&table_, &QWidget::customContextMenuRequested, this, &ResultsMenu::Open);
}

int ResultsMenu::SelectedRow() const {
    const QModelIndexList rows = table_.selectionModel()->selectedRows();
    if (rows.isEmpty()) {
        return -1;
    }
    // The table may show the rows sorted: the row of the results is the source's.
    const auto* sorted = qobject_cast<const QAbstractProxyModel*>(table_.model());
    return sorted != nullptr ? sorted->mapToSource(rows.front()).row() : rows.front().row();
}

QMenu* ResultsMenu::Prepare() {
    const int row = SelectedRow();
    if (row < 0 || results_.Row(row).full_name.empty()) {
        return nullptr;
    }
    const CandidateName& name = results_.Row(row);
    const QString full_name = FromGbk(name.full_name);
    copy_->setText(QStringLiteral("复制公司名[") + full_name + QStringLiteral("]"));
    evaluate_->setText(QStringLiteral("测算公司名[") + full_name + QStringLiteral("]"));
    duplicate_check_->setText(QStringLiteral("公司重名查询[") + FromGbk(name.body) +
                              QStringLiteral("]"));

    // Two and three characters say 设置为, four the shorter 设为; other lengths keep the entries.
    const GbkCharacters walk(name.body);
    const std::vector<std::string_view> characters(walk.begin(), walk.end());
    if (characters.size() >= 2 && characters.size() <= 4) {
        const QString wording = characters.size() == 4 ? QStringLiteral("]设为限定词")
                                                       : QStringLiteral("]设置为限定词");
        for (std::size_t slot = 0; slot < 4; ++slot) {
            restriction_[slot]->setVisible(slot < characters.size());
            if (slot < characters.size()) {
                restriction_[slot]->setText(QStringLiteral("将[") + FromGbk(characters[slot]) +
                                            wording + QString::number(slot + 1));
            }
        }
    }
    for (std::size_t slot = 0; slot < 4; ++slot) {
        characters_[slot] =
            slot < characters.size() ? std::string(characters[slot]) : std::string();
    }
    body_ = name.body;
    shortlist_->setText(QStringLiteral("将[") + FromGbk(body_) + QStringLiteral("]加入自选列表"));
    return menu_;
}

void ResultsMenu::Open(const QPoint& position) {
    if (QMenu* menu = Prepare()) {
        menu->popup(table_.viewport()->mapToGlobal(position));
    }
}

void ResultsMenu::Copy() {
    const int row = SelectedRow();
    if (row >= 0) {
        QApplication::clipboard()->setText(FromGbk(results_.Row(row).full_name));
    }
}

// The body handed on is the full name without the prefix and then without the suffix, every
// occurrence: with the prefix 天 the name 天天诺公司 gives 诺.
void ResultsMenu::Evaluate() {
    const int row = SelectedRow();
    if (row < 0 || results_.Row(row).full_name.empty()) {
        return;
    }
    std::string body = RemoveAll(results_.Row(row).full_name, ToGbk(hooks_.region_prefix()));
    body = RemoveAll(body, ToGbk(hooks_.industry_suffix()));
    hooks_.evaluate(FromGbk(body));
}

void ResultsMenu::TakeRestriction(int slot) {
    hooks_.set_restriction(slot, FromGbk(characters_[static_cast<std::size_t>(slot)]));
}

void ResultsMenu::AddToShortlist() {
    const auto file = OwnListPath(hooks_.product_directory, TypedNameToGbk(hooks_.region_prefix()),
                                  TypedNameToGbk(hooks_.industry_suffix()));
    const OwnListChange change = OwnListAdd(file, body_);
    if (change.error) {
        hooks_.write_failed(file, change.error);
    } else if (change.changed) {
        hooks_.show_status(FromGbk(body_) + QStringLiteral("-加入自选列表成功"));
    }
}

void ResultsMenu::ExportNames() {
    const std::filesystem::path file =
        hooks_.data_directory / PathFromGbk(Gbk("本次生成的所有公司名.txt"));
    if (const WriteResult written = WriteFileAtomically(file, hooks_.generated().names); !written) {
        hooks_.write_failed(file, written.error);
        return;
    }
    hooks_.open_file(file);
}

}  // namespace velandor::app
