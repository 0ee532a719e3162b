#include "server_root.h"

#include <QtGlobal>

#include "gbk_qt.h"
#include "online/server_address.h"

namespace velandor::app {

QString ServerRootAddress() {
    QString root = qEnvironmentVariable("VELANDOR_SERVER_ROOT").trimmed();
    if (root.isEmpty()) {
        return QStringLiteral("http://127.0.0.1:8936/");
    }
    if (!root.endsWith(QLatin1Char('/'))) {
        root += QLatin1Char('/');
    }
    return root;
}

QString ServerBaseAddress() {
    return FromGbk(ServerBase(ToGbk(ServerRootAddress())));
}

}  // namespace velandor::app
