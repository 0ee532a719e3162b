// The main window's menu bar and toolbar, and the windows they open.
#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QDesktopServices>
#include <QLineEdit>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStandardPaths>
#include <QTableView>
#include <QToolBar>
#include <QUrl>

#include "attribute_view.h"
#include "birth_chart_window.h"
#include "character_lookup_window.h"
#include "contact_window.h"
#include "dialogs.h"
#include "dictionary_window.h"
#include "documents_window.h"
#include "duplicate_check_window.h"
#include "evaluation_window.h"
#include "filter/result_filter.h"
#include "filter_window.h"
#include "gbk_qt.h"
#include "knowledge_viewer.h"
#include "main_window.h"
#include "online/article_links.h"
#include "page_window.h"
#include "results_model.h"
#include "run_controller.h"
#include "secondary_window.h"
#include "server_root.h"
#include "shortlist_panel.h"
#include "shortlist_window.h"
#include "text/gbk.h"
#include "views/own_list.h"

namespace velandor::app {
namespace {

// The first of the programs that exists, for the platform's calculator or text editor.
QString FirstProgram(const QStringList& candidates) {
    // Tries the candidates in the given order and returns the full path of the first one
    // QStandardPaths::findExecutable locates on the search path. The Windows program names come
    // first in each list, so they win wherever they exist.
    for (const QString& candidate : candidates) {
        const QString found = QStandardPaths::findExecutable(candidate);
        if (!found.isEmpty()) {
            return found;
        }
    }
    // An empty path means no candidate was found. StartProgram takes that as "not found" and shows
    // the 本机没有找到…程序 message.
    return {};
}

}  // namespace

// The menus are built in this order: the quick menu, the article menus from ArticleLinkGroups, the
// knowledge additions, the other-functions menu, the help menu, then the toolbar. line_items_ is
// filled here, so MarkLineInUse marks nothing until this has run.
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
    // Finds or creates a menu by title. The map's operator[] inserts a null pointer on the first
    // lookup of a title, and that null triggers addMenu. Groups that share a menu title therefore
    // land in one menu, and the bar keeps the order in which titles first appear.
    const auto menu_named = [&](const QString& title) {
        QMenu*& menu = menus[title];
        if (menu == nullptr) {
            menu = bar->addMenu(title);
        }
        return menu;
    };
    for (const ArticleLinkGroup& group : ArticleLinkGroups()) {
        QMenu* menu = menu_named(FromGbk(group.menu));
        // A group with an empty submenu puts its links straight into the menu. Any other group
        // adds a new submenu of its own on each pass.
        QMenu* target = group.submenu.empty() ? menu : menu->addMenu(FromGbk(group.submenu));
        for (const ArticleLink& link : group.links) {
            // "更多下载...", the one item not named by its caption, closes the documents menu after
            // the entry of the naming articles.
            if (link.item != ArticleCaption(link.link)) {
                target->addSeparator();
                target->addAction(QStringLiteral("公司取名文章大全"), this, [this] {
                    auto* viewer = new KnowledgeViewer(QStringLiteral("取名知识"),
                                                       QStringLiteral("page_Gs"), settings_, this);
                    ShowSecondaryWindow(viewer, this, WindowSize::Maximised);
                });
                target->addSeparator();
            }
            // Caption and page are captured by value, but ServerBaseAddress is read only when the
            // item is clicked. The page path is the group folder joined with the article's page
            // file.
            const QString caption = FromGbk(ArticleCaption(link.link));
            const QString page = FromGbk(group.folder + ArticlePageFile(link.link));
            target->addAction(FromGbk(link.item), this, [this, caption, page] {
                OpenPageWindow(caption, ServerBaseAddress() + page);
            });
        }
    }
    // If an article group already made a menu with this title, menu_named returns it, so these two
    // items are appended after its article links rather than put in a new menu.
    QMenu* knowledge = menu_named(QStringLiteral("[&M]常识知识"));
    knowledge->addSeparator();
    knowledge->addAction(QStringLiteral("黄道吉日"), this, [this] {
        OpenPageWindow(QStringLiteral("黄道吉日"),
                       ServerBaseAddress() + QStringLiteral("/j2011.htm"));
    });
    knowledge->addAction(QStringLiteral("万年历"), this, [this] {
        OpenPageWindow(QStringLiteral("万年历"),
                       ServerBaseAddress() + QStringLiteral("/wnl2/index.html"));
    });

    QMenu* other = bar->addMenu(QStringLiteral("[&P]其他功能"));
    const QString lookups[4] = {QStringLiteral("五行属性查询"), QStringLiteral("简体笔画查询"),
                                QStringLiteral("康熙笔画查询"), QStringLiteral("拼音查询")};
    // The tab number passed on is the index into lookups, so the order of this array must match
    // the tabs of CharacterLookupWindow.
    for (int tab = 0; tab < 4; ++tab) {
        other->addAction(lookups[tab], this, [this, tab] { OpenLookupWindow(tab); });
    }
    other->addSeparator();
    other->addAction(QStringLiteral("商标在线查询"), this, [] {
        QDesktopServices::openUrl(QUrl(ServerRootAddress() + QStringLiteral("shangbiaochaxun/")));
    });
    other->addSeparator();
    QMenu* lines =
        other->addMenu(QStringLiteral("软件设置"))->addMenu(QStringLiteral("访问线路设置"));
    // The push order fixes the indices MarkLineInUse relies on: 0 is 自动选择 and 1 to 3 are 线路一 to
    // 线路三.
    for (const QString& line : {QStringLiteral("自动选择"), QStringLiteral("线路一"),
                                QStringLiteral("线路二"), QStringLiteral("线路三")}) {
        QAction* item = lines->addAction(line);
        item->setCheckable(true);
        line_items_.push_back(item);
        // Exclusivity is kept by hand rather than by an action group: a click checks the clicked
        // item and unchecks the other three.
        connect(item, &QAction::triggered, this, [this, item] {
            // Every line has the same address, so the choice only marks the item; the next start
            // marks line one again.
            for (QAction* other_item : line_items_) {
                other_item->setChecked(other_item == item);
            }
            dialogs_.Inform(this, QStringLiteral("提示"),
                            QStringLiteral("设置已经更改，如果需要立即生效，请重新打开软件！"));
        });
    }
    lines->addSeparator();
    lines->addAction(QStringLiteral("操作说明"), this, [this] {
        // The text ends with the current ServerRootAddress followed by a fixed mark of 0.
        dialogs_.Explain(
            this, QStringLiteral("说明"),
            QStringLiteral("为了全国各地用户都能正常访问软件里内嵌的网页等各类信息，本软件设置了多"
                           "条访问线路供用户选择\n\n"
                           "（1）如果您不知道选择哪条线路最快，请勾选“自动选择”\n\n"
                           "（2）如果软件使用时出现“获取数据失败”等提示，请尝试手工切换成“线路一、"
                           "二、三”其中一条\n\n"
                           "（3）当您更改了线路后，软件需要重打开才会生效\n\n"
                           "（4）如有其他问题，请通过“帮助”菜单里的“联系我们”找到我们\n\n"
                           "当前软件访问节点为：") +
                ServerRootAddress() + QStringLiteral("  标记：0"));
    });
    // FirstProgram picks the calculator. An empty result falls through to StartProgram's not-found
    // message.
    other->addAction(QStringLiteral("计算器"), this, [this] {
        StartProgram(FirstProgram({QStringLiteral("calc.exe"), QStringLiteral("gnome-calculator"),
                                   QStringLiteral("kcalc"), QStringLiteral("galculator"),
                                   QStringLiteral("mate-calc"), QStringLiteral("xcalc")}),
                     QStringLiteral("计算器"));
    });
    other->addAction(QStringLiteral("记事本"), this, [this] {
        StartProgram(FirstProgram({QStringLiteral("NOTEPAD.EXE"), QStringLiteral("gedit"),
                                   QStringLiteral("gnome-text-editor"), QStringLiteral("kwrite"),
                                   QStringLiteral("mousepad"), QStringLiteral("xed"),
                                   QStringLiteral("pluma"), QStringLiteral("leafpad")}),
                     QStringLiteral("记事本"));
    });

    QMenu* about = bar->addMenu(QStringLiteral("[&H]帮助"));
    about->addAction(QStringLiteral("软件升级"), this, [this] { OfferUpdate(/*from_menu=*/true); });
    about->addAction(QStringLiteral("联系我们"), this, [this] {
        ShowSecondaryWindow(new ContactWindow(this), this, WindowSize::AsDesigned);
    });
    about->addAction(QStringLiteral("软件主页"), this,
                     [] { QDesktopServices::openUrl(QUrl(ServerRootAddress())); });

    // The toolbar cannot be moved and shows text under 24-pixel icons loaded from the Qt resource
    // paths.
    auto* tools = new QToolBar(this);
    tools->setObjectName(QStringLiteral("工具条1"));
    tools->setMovable(false);
    tools->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    tools->setIconSize({24, 24});
    addToolBar(tools);
    tools->addAction(QIcon(QStringLiteral(":/tool-knowledge.svg")), QStringLiteral("使用帮助"),
                     this, &MainWindow::ShowHelp);
    tools->addAction(QIcon(QStringLiteral(":/tool-analyze.svg")), QStringLiteral("名字分析"), this,
                     [this] { OpenEvaluationWindow({}); });
    tools->addAction(QIcon(QStringLiteral(":/tool-duplicate.svg")), QStringLiteral("重名查询"),
                     this, [this] { OpenDuplicateCheck({}); });
    tools->addAction(QIcon(QStringLiteral(":/tool-dictionary.svg")), QStringLiteral("在线字典"),
                     this, [this] { OpenDictionary(); });
    tools->addAction(
        QIcon(QStringLiteral(":/tool-calendar.svg")), QStringLiteral("开张吉日"), this, [this] {
            // The days from this month on: a new company opens ahead, not behind.
            const QDate today = today_();
            OpenPageWindow(
                QString::number(today.year()) + QStringLiteral("年新公司开张,选个吉日,图个好兆头!"),
                ServerBaseAddress() +
                    QStringLiteral("/j2011.htm?y=%1&m=%2").arg(today.year()).arg(today.month()));
        });
    tools->addAction(
        QIcon(QStringLiteral(":/tool-documents.svg")), QStringLiteral("常用文档"), this,
        [this] { ShowSecondaryWindow(new DocumentsWindow(this), this, WindowSize::Maximised); });
    tools->addAction(QIcon(QStringLiteral(":/tool-exit.svg")), QStringLiteral("退出"), this,
                     &QWidget::close);
}

void MainWindow::MarkLineInUse(int line) {
    // Items: 自动选择, 线路一, 线路二, 线路三; any other number marks 自动选择.
    const std::size_t marked = line >= 1 && line <= 3 ? static_cast<std::size_t>(line) : 0;
    for (std::size_t i = 0; i < line_items_.size(); ++i) {
        line_items_[i]->setChecked(i == marked);
    }
}

// Both a missing path and a failed startDetached lead to the same message. A started program runs
// detached, so closing the window does not end it.
void MainWindow::StartProgram(const QString& program, const QString& what) {
    if (program.isEmpty() || !QProcess::startDetached(program, {})) {
        dialogs_.Inform(this, QStringLiteral("提示"),
                        QStringLiteral("本机没有找到") + what + QStringLiteral("程序"));
    }
}

// The path is built from the product directory and the region and suffix boxes, converted to GBK.
// It is computed each time a window opens, so editing those boxes switches which list file later
// windows use.
std::filesystem::path MainWindow::OwnListFile() const {
    return OwnListPath(directories_.product_directory, TypedNameToGbk(region_->text()),
                       TypedNameToGbk(suffix_->text()));
}

// Dictionary requests are routed through OpenDictionaryFor, so the toolbar's 在线字典 reopens the last
// word asked for.
void MainWindow::OpenShortlistWindow() {
    auto* window =
        new ShortlistWindow(OwnListFile(), directories_.product_directory, dialogs_, this);
    window->Panel()->SetFileOpener(open_file_);
    window->Panel()->SetDictionaryOpener(
        [this](const std::string& word) { OpenDictionaryFor(word); });
    ShowSecondaryWindow(window, this, WindowSize::Maximised);
}

void MainWindow::OpenAttributeView() {
    // The view gets a callback rather than a copy, so the rows it reads are the table as it stands
    // when it calls ShownBodies.
    auto* view = new AttributeView([this] { return ShownBodies(); }, OwnListFile(),
                                   directories_.product_directory, dialogs_, this);
    view->Shortlist()->SetFileOpener(open_file_);
    view->SetDictionaryOpener([this](const std::string& word) { OpenDictionaryFor(word); });
    ShowSecondaryWindow(view, this, WindowSize::Maximised);
}

// Walks the proxy's rows, which are in the table's current sort order, skipping rows the table
// hides, and maps each row back to results_ to read its body. Each body ends in CRLF. With rows A,
// B and C and B hidden, the result is "A\r\nC\r\n"; with no shown rows it is empty.
std::string MainWindow::ShownBodies() const {
    std::string bodies;
    for (int row = 0; row < sorted_results_->rowCount(); ++row) {
        if (!table_->isRowHidden(row)) {
            const QModelIndex source = sorted_results_->mapToSource(sorted_results_->index(row, 0));
            bodies += results_->Row(source.row()).body;
            bodies += "\r\n";
        }
    }
    return bodies;
}

void MainWindow::OpenBirthChartWindow() {
    // The birth chart window gets boss_, the boss row's model that it shares with the main window.
    ShowSecondaryWindow(new BirthChartWindow(boss_, dialogs_, this), this, WindowSize::AsDesigned);
}

void MainWindow::OpenLookupWindow(int tab) {
    ShowSecondaryWindow(new CharacterLookupWindow(tab, dialogs_, this), this,
                        WindowSize::AsDesigned);
}

// Every article, knowledge and calendar page opens in a maximised PageWindow.
void MainWindow::OpenPageWindow(const QString& caption, const QString& address) {
    ShowSecondaryWindow(new PageWindow(caption, address, this), this, WindowSize::Maximised);
}

void MainWindow::OpenDuplicateCheck(const QString& body) {
    ShowSecondaryWindow(new DuplicateCheckWindow(body, dialogs_, this), this,
                        WindowSize::AsDesigned);
}

// PendingDictionaryWord keeps the last character a dictionary link asked for, so the toolbar opens
// its page again.
void MainWindow::OpenDictionary() {
    ShowSecondaryWindow(new DictionaryWindow(pending_dictionary_word_, dialogs_, this), this,
                        WindowSize::Maximised);
}

// The word is stored before opening, so the next plain OpenDictionary shows it again.
void MainWindow::OpenDictionaryFor(const std::string& word) {
    pending_dictionary_word_ = word;
    OpenDictionary();
}

void MainWindow::OpenFilterWindow() {
    // The button is off only until ShowSecondaryWindow returns.
    filter_button_->setEnabled(false);
    std::array<bool, 4> restricted{};
    // Only the first four restriction boxes, A1 to A4, are reported, each as true when it holds
    // any text.
    for (int i = 0; i < 4; ++i) {
        restricted[static_cast<std::size_t>(i)] = !restrictions_[i]->text().isEmpty();
    }
    // The window reads generated_.bodies through the callback, on its own schedule.
    auto* window = new FilterWindow([this] { return generated_.bodies; }, length_->currentIndex(),
                                    restricted, this);
    // Confirming the window hands its kept bodies to StartFilterRebuild.
    connect(window, &FilterWindow::Confirmed, this, &MainWindow::StartFilterRebuild);
    ShowSecondaryWindow(window, this, WindowSize::AsDesigned);
    filter_button_->setEnabled(true);
}

// FilterRebuild: the table written anew from the kept bodies with the prefix, the suffix and the
// boss of now, which also judge the rows.
void MainWindow::StartFilterRebuild(const std::string& kept_bodies) {
    // The flag is set before the run starts, marking this run as a filter rebuild for the run-end
    // handling.
    filter_rebuild_ = true;
    const std::string prefix = TypedNameToGbk(region_->text());
    const std::string suffix = TypedNameToGbk(suffix_->text());
    // The prefix, suffix and recommendation inputs are taken now and captured by value, so edits
    // made during the run do not reach it. The controller supplies the front end and the stop
    // token.
    runs_->Start([kept_bodies, prefix, suffix, inputs = RecommendInputsOfWindow()](
                     RunFrontEnd& front_end, std::stop_token stop) {
        RunFilterRebuild(kept_bodies, prefix, suffix, inputs, front_end, stop);
    });
}

void MainWindow::OpenEvaluationWindow(const QString& body) {
    auto* window = new EvaluationWindow(
        region_->text(), body, suffix_->text(), directories_.data_directory,
        [data = generator_data_] { return data && data->IsLoaded(); }, dialogs_, this,
        RecommendInputsOfWindow());
    ShowSecondaryWindow(window, this, WindowSize::Maximised);
}

}  // namespace velandor::app
