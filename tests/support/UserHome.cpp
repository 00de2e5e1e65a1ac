/*
 * Saves HOME and XDG_CONFIG_HOME, redirects the first, clears the second and puts both back at the
 * end.
 */
#include "support/UserHome.h"

#include <QtGlobal>

namespace {

void restore(const char *name, const QByteArray &value)
{
    // qgetenv gives a null array only for an unset variable, so one that was set but empty is set
    // again.
    if (value.isNull())
        qunsetenv(name);
    else
        qputenv(name, value);
}

} // namespace

UserHome::UserHome() : m_home(qgetenv("HOME")), m_config(qgetenv("XDG_CONFIG_HOME"))
{
    qputenv("HOME", m_dir.path().toLocal8Bit());
    qunsetenv("XDG_CONFIG_HOME");
}

UserHome::~UserHome()
{
    restore("HOME", m_home);
    restore("XDG_CONFIG_HOME", m_config);
}
