#include "server_root.h"

#include <QtGlobal>
#include <mutex>

#include "gbk_qt.h"
#include "online/server_address.h"

namespace velandor::app {
namespace {

std::mutex g_mutex;
QString g_configured;  // the settings' value, read at start-up

QString WithFinalSlash(QString root) {
    root = root.trimmed();
    if (!root.isEmpty() && !root.endsWith(QLatin1Char('/'))) {
        root += QLatin1Char('/');
    }
    return root;
}

}  // namespace

QString DefaultServerRoot() {
    return QStringLiteral("http://127.0.0.1:8936/");
}

void ConfigureServerRoot(const QString& root) {
    std::lock_guard lock(g_mutex);
    g_configured = WithFinalSlash(root);
}

QString ServerRootAddress() {
    const QString from_environment = WithFinalSlash(qEnvironmentVariable("VELANDOR_SERVER_ROOT"));
    if (!from_environment.isEmpty()) {
        return from_environment;
    }
    std::lock_guard lock(g_mutex);
    return g_configured.isEmpty() ? DefaultServerRoot() : g_configured;
}

QString ServerBaseAddress() {
    return FromGbk(ServerBase(ToGbk(ServerRootAddress())));
}

// Every line's address is the server root in use, so the first line always matches it.
int LineInUse() {
    return 1;
}

}  // namespace velandor::app
