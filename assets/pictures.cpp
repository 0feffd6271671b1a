#include "pictures.h"

#include <QHash>

QPixmap Pictures::get(const char *name)
{
    static QHash<QByteArray, QPixmap> decoded;
    const QByteArray key(name);
    auto it = decoded.constFind(key);
    if (it == decoded.cend())
        it = decoded.insert(key, QPixmap(QStringLiteral(":/assets/%1.gif").arg(QLatin1String(name))));
    Q_ASSERT_X(!it->isNull(), name, "picture missing from the resources");
    return *it;
}
