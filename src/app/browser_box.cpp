#include "browser_box.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QScrollBar>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>

#include "dialogs.h"
#include "gbk_qt.h"

namespace velandor::app {
namespace {

// No byte for this long (the connection included) ends a fetch; so does this much time in all.
constexpr int kStallTimeoutMs = 5000;
constexpr int kTotalTimeoutMs = 20000;
constexpr char kTimedOutProperty[] = "velandorTimedOut";

bool IsWebAddress(const QString& address) {
    return address.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
           address.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

bool IsFileAddress(const QString& address) {
    return address.startsWith(QLatin1String("file:"), Qt::CaseInsensitive);
}

bool IsBlankAddress(const QString& address) {
    return address.isEmpty() ||
           address.compare(QLatin1String("about:blank"), Qt::CaseInsensitive) == 0;
}

// A scheme of two letters or more: "C:" is a drive, not a scheme.
bool HasScheme(const QString& link) {
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    return scheme.match(link).hasMatch();
}

bool IsAbsoluteLocalPath(const QString& path) {
    if (path.startsWith(QLatin1Char('/')) || path.startsWith(QLatin1Char('\\'))) {
        return true;
    }
    return path.size() >= 3 && path[0].isLetter() && path[1] == QLatin1Char(':') &&
           (path[2] == QLatin1Char('/') || path[2] == QLatin1Char('\\'));
}

int LastSeparator(const QString& path) {
    return std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
}

// A local address split into the file path and what follows it ("?name=水天", "#top"); only the
// last path segment can hold them, so a folder named "C#" stays whole.
std::pair<QString, QString> SplitLocalAddress(const QString& address) {
    const int name_start = LastSeparator(address) + 1;
    int end = address.size();
    for (const QChar mark : {QLatin1Char('?'), QLatin1Char('#')}) {
        const int at = address.indexOf(mark, name_start);
        if (at >= 0) {
            end = std::min(end, at);
        }
    }
    return {address.left(end), address.mid(end)};
}

QString FragmentOf(const QString& rest) {
    const int at = rest.indexOf(QLatin1Char('#'));
    return at < 0 ? QString() : rest.mid(at + 1);
}

// The local file of a file: address, with its query or fragment kept.
QString LocalAddressOfFileUrl(const QString& address) {
    const QUrl url(address);
    QString path = url.toLocalFile();
    if (url.hasQuery()) {
        path += QLatin1Char('?') + url.query(QUrl::PrettyDecoded);
    }
    if (url.hasFragment()) {
        path += QLatin1Char('#') + url.fragment(QUrl::PrettyDecoded);
    }
    return path;
}

QByteArray CharsetIn(const QByteArray& text) {
    static const QRegularExpression charset(
        QStringLiteral("charset\\s*=\\s*[\"']?\\s*([A-Za-z0-9._:-]+)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = charset.match(QString::fromLatin1(text));
    return match.hasMatch() ? match.captured(1).toLower().toLatin1() : QByteArray();
}

bool IsGbkLabel(const QByteArray& label) {
    static const char* const kLabels[] = {"gb2312",   "gbk",         "gb18030",    "x-gbk",
                                          "cp936",    "ms936",       "euc-cn",     "x-euc-cn",
                                          "csgb2312", "windows-936", "gb_2312-80", "chinese"};
    for (const char* known : kLabels) {
        if (label == known) {
            return true;
        }
    }
    return false;
}

QString GbkText(const QByteArray& bytes) {
    return FromGbk(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

std::optional<QString> StrictUtf8(const QByteArray& bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder(bytes);
    if (decoder.hasError()) {
        return std::nullopt;
    }
    return text;
}

// The image names of a document's <img> elements, each once.
QStringList ImageNamesOf(const QTextDocument& document) {
    QStringList names;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.isImageFormat()) {
                const QString name = format.toImageFormat().name();
                if (!name.isEmpty() && !names.contains(name)) {
                    names << name;
                }
            }
        }
    }
    return names;
}

QString FailureOf(const QNetworkReply& reply) {
    if (reply.property(kTimedOutProperty).toBool()) {
        return QStringLiteral("连接超时：%1 秒内没有收完页面").arg(kTotalTimeoutMs / 1000);
    }
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid() && status.toInt() >= 400) {
        return QStringLiteral("服务器返回错误 HTTP %1 %2")
            .arg(status.toInt())
            .arg(reply.attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString())
            .trimmed();
    }
    switch (reply.error()) {
        case QNetworkReply::NoError:
            return QString();
        case QNetworkReply::ConnectionRefusedError:
            return QStringLiteral("服务器拒绝连接，请检查网络或稍后再试");
        case QNetworkReply::HostNotFoundError:
            return QStringLiteral("找不到服务器，请检查网络是否通畅");
        case QNetworkReply::TimeoutError:
        case QNetworkReply::OperationCanceledError:
            return QStringLiteral("连接超时：服务器 %1 秒内没有应答").arg(kStallTimeoutMs / 1000);
        default:
            return QStringLiteral("网络错误：") + reply.errorString();
    }
}

// Whether an answer is to be saved rather than shown: the server says so (Content-Disposition:
// attachment), or it is a document the box cannot show (a Word file, a PDF, an archive).
bool IsDownload(const QNetworkReply& reply) {
    const QByteArray disposition = reply.rawHeader("Content-Disposition").trimmed().toLower();
    if (disposition.startsWith("attachment")) {
        return true;
    }
    const QString type = reply.header(QNetworkRequest::ContentTypeHeader).toString().toLower();
    return type.startsWith(QLatin1String("application/")) &&
           !type.contains(QLatin1String("html")) && !type.contains(QLatin1String("xml"));
}

// The file name the server suggests (filename* in UTF-8 first, then filename), else the last
// segment of the address; never a path.
QString SuggestedName(const QNetworkReply& reply) {
    const QString disposition = QString::fromLatin1(reply.rawHeader("Content-Disposition"));
    static const QRegularExpression encoded(QStringLiteral("filename\\*\\s*=\\s*UTF-8''([^;\\s]+)"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression plain(QStringLiteral("filename\\s*=\\s*\"([^\"]*)\""),
                                          QRegularExpression::CaseInsensitiveOption);
    QString name;
    if (const auto match = encoded.match(disposition); match.hasMatch()) {
        name = QString::fromUtf8(QByteArray::fromPercentEncoding(match.captured(1).toLatin1()));
    } else if (const auto quoted = plain.match(disposition); quoted.hasMatch()) {
        name = quoted.captured(1);
    }
    if (name.isEmpty()) {
        name = reply.url().fileName(QUrl::FullyDecoded);
    }
    name = name.mid(LastSeparator(name) + 1);
    return name.isEmpty() || name == QLatin1String("..") ? QStringLiteral("download") : name;
}

QString AskWhereToSave(QWidget* parent, const QString& suggested_name) {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    return QFileDialog::getSaveFileName(parent, QStringLiteral("保存文件"),
                                        QDir(folder).filePath(suggested_name));
}

}  // namespace

QString DecodePage(const QByteArray& bytes, const QString& content_type) {
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        return QString::fromUtf8(bytes.mid(3));
    }
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder decoder(QStringDecoder::Utf16);
        return decoder(bytes);
    }
    QByteArray charset = CharsetIn(content_type.toLatin1());
    if (charset.isEmpty()) {
        charset = CharsetIn(bytes.left(4096));
    }
    if (IsGbkLabel(charset)) {
        return GbkText(bytes);
    }
    if (charset == "utf-8" || charset == "utf8") {
        return QString::fromUtf8(bytes);
    }
    if (!charset.isEmpty()) {
        QStringDecoder decoder(charset.constData());
        if (decoder.isValid()) {
            return decoder(bytes);
        }
    }
    if (std::optional<QString> text = StrictUtf8(bytes)) {
        return *text;
    }
    return GbkText(bytes);
}

BrowserBox::BrowserBox(QWidget* parent)
    : QTextBrowser(parent),
      ask_save_path_([this](const QString& name) { return AskWhereToSave(this, name); }) {
    setOpenLinks(false);
    setOpenExternalLinks(false);
    network_ = new QNetworkAccessManager(this);
    connect(this, &QTextBrowser::anchorClicked, this, &BrowserBox::OnAnchorClicked);
}

BrowserBox::~BrowserBox() {
    // Replies live on in the network manager until QWidget deletes the children; none may reach
    // this half-destroyed box.
    CancelFetches();
}

void BrowserBox::SetAddress(const QString& address) {
    Navigate(address, -1);
}

QString BrowserBox::Address() const {
    return asking_ ? pending_address_ : address_;
}

void BrowserBox::SetBeforeNavigate(std::function<bool(const QString& address)> handler) {
    before_navigate_ = std::move(handler);
}

void BrowserBox::SetSaveAsker(std::function<QString(const QString& suggested_name)> ask) {
    ask_save_path_ = std::move(ask);
}

void BrowserBox::Back() {
    if (history_index_ > 0) {
        Navigate(history_[history_index_ - 1], history_index_ - 1);
    }
}

void BrowserBox::Forward() {
    if (history_index_ >= 0 && history_index_ + 1 < history_.size()) {
        Navigate(history_[history_index_ + 1], history_index_ + 1);
    }
}

void BrowserBox::backward() {
    Back();
}

void BrowserBox::forward() {
    Forward();
}

void BrowserBox::reload() {
    if (!address_.isEmpty()) {
        Load(address_);
    }
}

void BrowserBox::Print() {
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted) {
        print(&printer);
    }
}

QString BrowserBox::Resolve(const QString& link) const {
    if (link.isEmpty()) {
        return address_;
    }
    if (IsWebAddress(link)) {
        return link;
    }
    if (IsFileAddress(link)) {
        return LocalAddressOfFileUrl(link);
    }
    if (HasScheme(link)) {
        return link;
    }
    if (base_.isValid() && !base_.isLocalFile()) {
        return base_.resolved(QUrl(link)).toString();
    }
    if (link.startsWith(QLatin1Char('#'))) {
        return SplitLocalAddress(address_).first + link;
    }
    if (IsAbsoluteLocalPath(link)) {
        return link;
    }
    const QString directory = address_.left(LastSeparator(address_) + 1);
    auto [path, rest] = SplitLocalAddress(directory + link);
    if (path.contains(QLatin1String("./")) || path.contains(QLatin1String(".\\"))) {
        path = QDir::cleanPath(path);
    }
    return path + rest;
}

QVariant BrowserBox::loadResource(int type, const QUrl& name) {
    const QUrl url = name.isRelative() ? document()->baseUrl().resolved(name) : name;
    if (url.isLocalFile()) {
        QFile file(url.toLocalFile());
        if (!file.open(QIODevice::ReadOnly)) {
            return {};
        }
        const QByteArray bytes = file.readAll();
        if (type == QTextDocument::StyleSheetResource || type == QTextDocument::HtmlResource) {
            return DecodePage(bytes);
        }
        return bytes;
    }
    if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")) {
        return {};  // fetched with the page and added as a resource when it arrives
    }
    return QTextBrowser::loadResource(type, name);
}

void BrowserBox::OnAnchorClicked(const QUrl& link) {
    // The link as written: a relative link keeps its query unencoded ("ok.htm?name=水天").
    const QString written = link.isLocalFile() ? LocalAddressOfFileUrl(link.toString())
                                               : link.toString(QUrl::PrettyDecoded);
    if (written.startsWith(QLatin1Char('#'))) {
        scrollToAnchor(written.mid(1));
        return;
    }
    Navigate(Resolve(written), -1);
}

void BrowserBox::Navigate(const QString& address, int history_index) {
    if (before_navigate_) {
        const bool was_asking = std::exchange(asking_, true);
        const QString was_pending = std::exchange(pending_address_, address);
        const bool go = before_navigate_(address);
        asking_ = was_asking;
        pending_address_ = was_pending;
        if (!go) {
            return;
        }
    }
    if (HasScheme(address) && !IsWebAddress(address) && !IsFileAddress(address) &&
        !IsBlankAddress(address)) {
        return;  // mailto:, javascript: and the like: asked about, nothing to show
    }
    before_navigation_ = {address_, base_, history_, history_index_};
    if (history_index >= 0) {
        history_index_ = history_index;
    } else if (history_index_ < 0 || history_[history_index_] != address) {
        history_.erase(history_.begin() + (history_index_ + 1), history_.end());
        history_ << address;
        history_index_ = static_cast<int>(history_.size()) - 1;
    }
    emit backwardAvailable(history_index_ > 0);
    emit forwardAvailable(history_index_ + 1 < history_.size());
    Load(address);
}

void BrowserBox::Load(const QString& address) {
    CancelFetches();
    address_ = address;
    if (IsWebAddress(address)) {
        LoadWeb(address);
    } else if (IsBlankAddress(address)) {
        base_ = QUrl();
        ShowPage(QString(), base_, false);
        emit PageLoaded(address_);
    } else {
        LoadLocal(IsFileAddress(address) ? LocalAddressOfFileUrl(address) : address);
    }
}

void BrowserBox::LoadLocal(const QString& address) {
    const auto [path, rest] = SplitLocalAddress(address);
    base_ = QUrl::fromLocalFile(QFileInfo(path).absolutePath() + QLatin1Char('/'));
    QString file_name = path;
    if (!QFileInfo(file_name).isFile()) {
        file_name = QUrl::fromPercentEncoding(path.toUtf8());  // a link written "my%20page.htm"
    }
    QFile file(file_name);
    if (!QFileInfo(file_name).isFile() || !file.open(QIODevice::ReadOnly)) {
        ShowFailure(QStringLiteral("找不到文件，或文件无法读取"));
        return;
    }
    const QByteArray bytes = file.readAll();
    const bool plain =
        QFileInfo(file_name).suffix().compare(QLatin1String("txt"), Qt::CaseInsensitive) == 0;
    ShowPage(DecodePage(bytes), base_, plain);
    const QString fragment = FragmentOf(rest);
    if (!fragment.isEmpty()) {
        scrollToAnchor(fragment);
    }
    emit PageLoaded(address_);
}

void BrowserBox::LoadWeb(const QString& address) {
    const QUrl url(address);
    base_ = url;
    page_pending_ = true;
    Fetch(url, [this, url](QNetworkReply& reply, const QString& failure) {
        page_pending_ = false;
        if (!failure.isEmpty()) {
            ShowFailure(failure);
            return;
        }
        if (IsDownload(reply)) {
            SaveDownload(reply.readAll(), SuggestedName(reply));
            return;
        }
        base_ = reply.url();  // after redirects
        const QString type = reply.header(QNetworkRequest::ContentTypeHeader).toString();
        ShowPage(DecodePage(reply.readAll(), type), base_,
                 type.startsWith(QLatin1String("text/plain"), Qt::CaseInsensitive));
        if (url.hasFragment()) {
            scrollToAnchor(url.fragment());
        }
        FetchPictures();
        FinishWhenPicturesArrived();
    });
}

void BrowserBox::ShowPage(const QString& text, const QUrl& base, bool plain) {
    document()->clear();  // also the pictures of the page before
    document()->setBaseUrl(base);
    if (plain) {
        setPlainText(text);
    } else {
        setHtml(text);
    }
    document()->setBaseUrl(base);
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
}

void BrowserBox::ShowFailure(const QString& reason) {
    const QString page =
        QStringLiteral("<html><body><h3>页面无法打开</h3><p>%1</p><p>%2</p></body></html>")
            .arg(address_.toHtmlEscaped(), reason.toHtmlEscaped());
    pictures_pending_ = 0;
    ShowPage(page, base_, false);
    emit PageLoaded(address_);
}

void BrowserBox::SaveDownload(const QByteArray& bytes, const QString& suggested_name) {
    // The page the link was on stays shown, and the download takes no place in the history.
    address_ = before_navigation_.address;
    base_ = before_navigation_.base;
    history_ = before_navigation_.history;
    history_index_ = before_navigation_.history_index;
    emit backwardAvailable(history_index_ > 0);
    emit forwardAvailable(history_index_ + 1 < history_.size());

    const QString path = ask_save_path_(suggested_name);
    if (path.isEmpty()) {
        emit DownloadFinished(QString(), QString());
        return;
    }
    QSaveFile file(path);
    QString failure;
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        failure = file.errorString();
        ScreenDialogs().Inform(this, QStringLiteral("提示"),
                               QStringLiteral("无法保存文件 ") + QDir::toNativeSeparators(path) +
                                   QStringLiteral("：") + failure);
    }
    emit DownloadFinished(path, failure);
}

void BrowserBox::FetchPictures() {
    for (const QString& name : ImageNamesOf(*document())) {
        const QUrl url = base_.resolved(QUrl(name));
        if (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")) {
            continue;
        }
        ++pictures_pending_;
        Fetch(url, [this, url](QNetworkReply& reply, const QString& failure) {
            --pictures_pending_;
            QImage picture;
            if (failure.isEmpty() && picture.loadFromData(reply.readAll())) {
                document()->addResource(QTextDocument::ImageResource, url, picture);
                document()->markContentsDirty(0, document()->characterCount());
            }
            FinishWhenPicturesArrived();
        });
    }
}

void BrowserBox::FinishWhenPicturesArrived() {
    if (!page_pending_ && pictures_pending_ == 0) {
        emit PageLoaded(address_);
    }
}

void BrowserBox::Fetch(const QUrl& url, FetchDone done) {
    QNetworkRequest request(url);
    request.setTransferTimeout(kStallTimeoutMs);
    QNetworkReply* reply = network_->get(request);
    replies_ << reply;
    auto* limit = new QTimer(reply);
    limit->setSingleShot(true);
    connect(limit, &QTimer::timeout, reply, [reply] {
        reply->setProperty(kTimedOutProperty, true);
        reply->abort();
    });
    limit->start(kTotalTimeoutMs);
    connect(reply, &QNetworkReply::finished, this, [this, reply, done = std::move(done)] {
        replies_.removeOne(reply);
        reply->deleteLater();
        done(*reply, FailureOf(*reply));
    });
}

void BrowserBox::CancelFetches() {
    // A later navigation wins: the replies of the earlier one are cut off before they finish.
    const QList<QNetworkReply*> replies = std::exchange(replies_, {});
    for (QNetworkReply* reply : replies) {
        disconnect(reply, nullptr, this, nullptr);
        reply->abort();
        reply->deleteLater();
    }
    page_pending_ = false;
    pictures_pending_ = 0;
}

}  // namespace velandor::app
