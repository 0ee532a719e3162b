// The main window's menu bar and toolbar, and the windows they open.
#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QDate>
#include <QDesktopServices>
#include <QLineEdit>
#include <QMenuBar>
#include <QProcess>
#include <QStandardPaths>
#include <QToolBar>
#include <QUrl>

#include "attribute_view.h"
#include "birth_chart_window.h"
#include "character_lookup_window.h"
#include "dialogs.h"
#include "evaluation_window.h"
#include "filter/result_filter.h"
#include "filter_window.h"
#include "gbk_qt.h"
#include "main_window.h"
#include "online/article_links.h"
#include "run_controller.h"
#include "server_root.h"
#include "shortlist_panel.h"
#include "shortlist_window.h"
#include "text/gbk.h"
#include "views/own_list.h"

namespace velandor::app {
namespace {

// The first of the programs that exists, for the platform's calculator or text editor.
QString FirstProgram(const QStringList& candidates) {
    for (const QString& candidate : candidates) {
        const QString found = QStandardPaths::findExecutable(candidate);
        if (!found.isEmpty()) {
            return found;
        }
    }
    return {};
}

}  // namespace

void MainWindow::BuildMenus() {
    QMenuBar* bar = menuBar();

    QMenu* quick = bar->addMenu(QStringLiteral("[&C]快速菜单"));
    quick->addAction(QStringLiteral("公司取名"), this, &MainWindow::ShowHelp);
    quick->addAction(QStringLiteral("自选列表"), this, &MainWindow::OpenShortlistWindow);
    quick->addSeparator();
    quick->addAction(QStringLiteral("起名建议"), this, &MainWindow::OpenBirthChartWindow);
    quick->addSeparator();
    quick->addAction(QStringLiteral("退出"), this, &QWidget::close);

    // The article menus come from the built-in ArticleLinks; their pages open in the page window,
    // which the online features bring.
    std::map<QString, QMenu*> menus;
    const auto menu_named = [&](const QString& title) {
        QMenu*& menu = menus[title];
        if (menu == nullptr) {
            menu = bar->addMenu(title);
        }
        return menu;
    };
    for (const ArticleLinkGroup& group : ArticleLinkGroups()) {
        QMenu* menu = menu_named(FromGbk(group.menu));
        QMenu* target = group.submenu.empty() ? menu : menu->addMenu(FromGbk(group.submenu));
        for (const ArticleLink& link : group.links) {
            // "更多下载...", the one item not named by its caption, closes the documents menu after
            // the entry of the naming articles.
            if (link.item != ArticleCaption(link.link)) {
                target->addSeparator();
                target->addAction(QStringLiteral("公司取名文章大全"));
                target->addSeparator();
            }
            target->addAction(FromGbk(link.item));
        }
    }
    QMenu* knowledge = menu_named(QStringLiteral("[&M]常识知识"));
    knowledge->addSeparator();
    knowledge->addAction(QStringLiteral("黄道吉日"));
    knowledge->addAction(QStringLiteral("万年历"));

    QMenu* other = bar->addMenu(QStringLiteral("[&P]其他功能"));
    const QString lookups[4] = {QStringLiteral("五行属性查询"), QStringLiteral("简体笔画查询"),
                                QStringLiteral("康熙笔画查询"), QStringLiteral("拼音查询")};
    for (int tab = 0; tab < 4; ++tab) {
        other->addAction(lookups[tab], this, [this, tab] { OpenLookupWindow(tab); });
    }
    other->addSeparator();
    other->addAction(QStringLiteral("商标在线查询"), this, [] {
        QDesktopServices::openUrl(QUrl(ServerRootAddress() + QStringLiteral("shangbiaochaxun/")));
    });
    other->addSeparator();
    QMenu* lines = other->addMenu(QStringLiteral("软件设置"))->addMenu(QStringLiteral("访问线路设置"));
    for (const QString& line : {QStringLiteral("自动选择"), QStringLiteral("线路一"), QStringLiteral("线路二"),
                                QStringLiteral("线路三")}) {
        lines->addAction(line)->setCheckable(true);
    }
    lines->addSeparator();
    lines->addAction(QStringLiteral("操作说明"));
    other->addAction(QStringLiteral("计算器"), this, [this] {
        StartProgram(FirstProgram({QStringLiteral("calc.exe"), QStringLiteral("gnome-calculator"),
                                   QStringLiteral("kcalc"), QStringLiteral("galculator"),
                                   QStringLiteral("mate-calc"), QStringLiteral("xcalc")}),
                     QStringLiteral("计算器"));
    });
    other->addAction(QStringLiteral("记事本"), this, [this] {
        StartProgram(FirstProgram({QStringLiteral("NOTEPAD.EXE"), QStringLiteral("gedit"),
                                   QStringLiteral("gnome-text-editor"), QStringLiteral("kwrite"),
                                   QStringLiteral("mousepad"), QStringLiteral("xed"), QStringLiteral("pluma"),
                                   QStringLiteral("leafpad")}),
                     QStringLiteral("记事本"));
    });

    QMenu* about = bar->addMenu(QStringLiteral("[&H]帮助"));
    about->addAction(QStringLiteral("软件升级"));
    about->addAction(QStringLiteral("联系我们"));
    about->addAction(QStringLiteral("软件主页"), this,
                     [] { QDesktopServices::openUrl(QUrl(ServerRootAddress())); });

    auto* tools = new QToolBar(this);
    tools->setObjectName(QStringLiteral("工具条1"));
    tools->setMovable(false);
    tools->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    tools->setIconSize({24, 24});
    addToolBar(tools);
    tools->addAction(QIcon(QStringLiteral(":/tool-knowledge.svg")), QStringLiteral("使用帮助"), this,
                     &MainWindow::ShowHelp);
    tools->addAction(QIcon(QStringLiteral(":/tool-analyze.svg")), QStringLiteral("名字分析"), this,
                     [this] { OpenEvaluationWindow({}); });
    tools->addAction(QIcon(QStringLiteral(":/tool-duplicate.svg")), QStringLiteral("重名查询"));
    tools->addAction(QIcon(QStringLiteral(":/tool-dictionary.svg")), QStringLiteral("在线字典"));
    tools->addAction(QIcon(QStringLiteral(":/tool-calendar.svg")), QStringLiteral("开张吉日"));
    tools->addAction(QIcon(QStringLiteral(":/tool-documents.svg")), QStringLiteral("常用文档"));
    tools->addAction(QIcon(QStringLiteral(":/tool-exit.svg")), QStringLiteral("退出"), this,
                     &QWidget::close);
}

void MainWindow::StartProgram(const QString& program, const QString& what) {
    if (program.isEmpty() || !QProcess::startDetached(program, {})) {
        dialogs_.Inform(this, QStringLiteral("提示"), QStringLiteral("本机没有找到") + what + QStringLiteral("程序"));
    }
}

std::filesystem::path MainWindow::OwnListFile() const {
    return OwnListPath(directories_.product_directory, ToGbk(region_->text()), ToGbk(suffix_->text()));
}

void MainWindow::OpenShortlistWindow() {
    auto* window = new ShortlistWindow(OwnListFile(), directories_.product_directory, dialogs_, this);
    window->Panel()->SetFileOpener(open_file_);
    window->showMaximized();
}

void MainWindow::OpenAttributeView() {
    auto* view = new AttributeView([this] { return generated_.bodies; }, OwnListFile(),
                                   directories_.product_directory, dialogs_, this);
    view->Shortlist()->SetFileOpener(open_file_);
    view->showMaximized();
}

void MainWindow::OpenBirthChartWindow() { (new BirthChartWindow(settings_, dialogs_, this))->show(); }

void MainWindow::OpenLookupWindow(int tab) { (new CharacterLookupWindow(tab, dialogs_, this))->show(); }

void MainWindow::OpenFilterWindow() {
    filter_button_->setEnabled(false);
    std::array<bool, 4> restricted{};
    for (int i = 0; i < 4; ++i) {
        restricted[static_cast<std::size_t>(i)] = !restrictions_[i]->text().isEmpty();
    }
    auto* window = new FilterWindow(generated_.bodies, length_->currentIndex(), restricted, this);
    connect(window, &FilterWindow::Confirmed, this, &MainWindow::StartFilterRebuild);
    window->show();
    filter_button_->setEnabled(true);
}

// FilterRebuild: the table written anew from the kept bodies with the prefix and suffix of now.
void MainWindow::StartFilterRebuild(const std::string& kept_bodies) {
    filter_rebuild_ = true;
    const std::string prefix = ToGbk(region_->text());
    const std::string suffix = ToGbk(suffix_->text());
    runs_->Start([kept_bodies, prefix, suffix](RunFrontEnd& front_end, std::stop_token stop) {
        RunFilterRebuild(kept_bodies, prefix, suffix, front_end, stop);
    });
}

void MainWindow::OpenEvaluationWindow(const QString& body) {
    auto* window = new EvaluationWindow(
        region_->text(), body, suffix_->text(), directories_.data_directory,
        [data = generator_data_] { return data && data->IsLoaded(); }, dialogs_, this);
    window->showMaximized();
}

}  // namespace velandor::app
