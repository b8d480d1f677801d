#pragma once

#include "ui/screen_services.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

namespace quorvane::tools {

// The screens and components the screenshot tool can render, by name. A factory builds its widget from
// the services (state over the demo stories, UI context, picture loader, timers); the tool owns the
// widget it returns and sizes it.
class ScreenRegistry {
public:
    using Factory = std::function<QWidget *(ui::ScreenServices &services)>;

    struct Entry {
        QString name;
        QString description;
        Factory factory;
    };

    // Adds `name`; a name already taken is replaced.
    void add(const QString &name, const QString &description, Factory factory);
    const Entry *find(const QString &name) const;
    const QList<Entry> &entries() const { return _entries; }

private:
    QList<Entry> _entries;
};

// Every registered screen (registered_screens.cpp: one line per screen).
void registerScreens(ScreenRegistry &registry);

} // namespace quorvane::tools
