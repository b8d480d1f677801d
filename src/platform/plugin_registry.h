#pragma once

#include "host_core/plugin_order.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace quorvane::platform {

// The registration names of the host's native plug-ins; the hosts register them in
// host_core::pluginOrder.
namespace plugin_names = host_core::plugin_names;

// What the host hands the application: the platform facilities it registered, by name and in the
// order of registration. A name fixes the facility's interface type; the host and the application
// agree on both through plugin_names.
class PluginRegistry {
public:
    template <typename Facility>
    void add(const QString &name, std::shared_ptr<Facility> facility) {
        _entries.append({name, std::static_pointer_cast<void>(std::move(facility))});
    }

    template <typename Facility>
    std::shared_ptr<Facility> find(const QString &name) const {
        for (const auto &entry : _entries) {
            if (entry.name == name) {
                return std::static_pointer_cast<Facility>(entry.facility);
            }
        }
        return nullptr;
    }

    QStringList names() const {
        QStringList result;
        for (const auto &entry : _entries) {
            result.append(entry.name);
        }
        return result;
    }

private:
    struct Entry {
        QString name;
        std::shared_ptr<void> facility;
    };
    QList<Entry> _entries;
};

} // namespace quorvane::platform
