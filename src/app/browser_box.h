// The program's embedded browser "超文本浏览框": local pages the program writes (GBK files that
// declare gb2312) and pages of the product's web server, with its own history and a handler asked
// before every navigation. A web answer meant for saving (sent as an attachment, or a document
// that is no page) is saved where the user says, and the page shown stays.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QTextBrowser>
#include <QUrl>
#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

namespace velandor::app {

class BrowserBox : public QTextBrowser {
    Q_OBJECT

  public:
    explicit BrowserBox(QWidget* parent = nullptr);
    ~BrowserBox() override;

    // Sets the address: a plain local file path (no scheme, e.g. the product directory +
    // "namelist.htm"), a file: address or an http(s) address. Loading starts at once and the caller
    // does not wait: a local page is shown (and PageLoaded emitted) before this returns, a web page
    // when it arrives; "" or "about:blank" is an empty page, other schemes (mailto:) show nothing.
    // Relative links and pictures of a page resolve against the page's own directory or address.
    void SetAddress(const QString& address);

    // Inside the before-navigate handler, the address about to be visited, with a link's query text
    // as written in the page ("…/ok.htm?name=水天"); otherwise the address of the page shown.
    QString Address() const;

    // The handler asked before every navigation (links, SetAddress, Back, Forward); returning false
    // cancels it. Without a handler everything loads.
    void SetBeforeNavigate(std::function<bool(const QString& address)> handler);

    // The box's own history; without an earlier (later) page these do nothing.
    void Back();
    void Forward();

    // The platform's print dialog, then the page shown is printed.
    void Print();

    // The address a link or picture name of the page shown leads to.
    QString Resolve(const QString& link) const;

    // Where a download goes: asked with the file name the server suggests, it answers a path, or
    // "" to keep nothing. The platform's save dialog, in the downloads folder, by default.
    void SetSaveAsker(std::function<QString(const QString& suggested_name)> ask);

  public slots:
    // QTextBrowser's own history keys (Alt+Left, Alt+Right) and reload use the box's history.
    void backward() override;
    void forward() override;
    void reload() override;

  signals:
    // A page is shown, its pictures included (also after the page saying it cannot be opened).
    void PageLoaded(const QString& address);
    // A download has ended: saved at `path`, or not saved because `failure` (also told to the user
    // in a message box); both are empty when the user chose not to save.
    void DownloadFinished(const QString& path, const QString& failure);

  protected:
    QVariant loadResource(int type, const QUrl& name) override;

  private:
    void OnAnchorClicked(const QUrl& link);
    // Asks the handler, then loads; `history_index` is the entry to move to for Back and Forward,
    // -1 for a new entry.
    void Navigate(const QString& address, int history_index);
    void Load(const QString& address);
    void LoadLocal(const QString& address);
    void LoadWeb(const QString& address);
    void ShowPage(const QString& text, const QUrl& base, bool plain);
    void ShowFailure(const QString& reason);
    // Goes back to the page shown before the navigation that brought a download, and saves it.
    void SaveDownload(const QByteArray& bytes, const QString& suggested_name);
    void FetchPictures();
    void FinishWhenPicturesArrived();

    using FetchDone = std::function<void(QNetworkReply& reply, const QString& failure)>;
    void Fetch(const QUrl& url, FetchDone done);
    void CancelFetches();

    std::function<bool(const QString&)> before_navigate_;
    QString address_;          // the page shown (or being fetched)
    QString pending_address_;  // while the handler is asked
    bool asking_ = false;
    QUrl base_;  // what relative links and pictures of the page shown resolve against
    QStringList history_;
    int history_index_ = -1;
    // The page and history before the current navigation, for one that turns out a download.
    struct Shown {
        QString address;
        QUrl base;
        QStringList history;
        int history_index = -1;
    };
    Shown before_navigation_;
    std::function<QString(const QString&)> ask_save_path_;

    QNetworkAccessManager* network_ = nullptr;
    QList<QNetworkReply*> replies_;  // in flight for the current navigation
    int pictures_pending_ = 0;
    bool page_pending_ = false;  // the page of the current navigation is still being fetched
};

// The text of a page's bytes: a declared gb2312, gbk or gb18030 (or no declaration and bytes that
// are not UTF-8) is read as GBK, a declared utf-8 as UTF-8. `content_type` is the Content-Type
// header of a web page, whose charset comes before the page's own.
QString DecodePage(const QByteArray& bytes, const QString& content_type = QString());

}  // namespace velandor::app
