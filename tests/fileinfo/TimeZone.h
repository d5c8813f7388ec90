#pragma once
// Sets the process's time zone (TZ) for the life of the object.

#include <QByteArray>
#include <QtGlobal>
#include <ctime>

class TimeZoneScope {
public:
    explicit TimeZoneScope(const char *Zone) {
        qputenv("TZ", Zone);
        tzset();
    }
    void Set(const char *Zone) {
        qputenv("TZ", Zone);
        tzset();
    }
    ~TimeZoneScope() {
        if (FHadZone)
            qputenv("TZ", FZone);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    QByteArray FZone = qgetenv("TZ");
    bool FHadZone = qEnvironmentVariableIsSet("TZ");
};
