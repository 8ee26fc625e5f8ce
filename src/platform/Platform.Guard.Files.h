#pragma once
// What the back-ends of Platform.Guard.h share: files they have opened themselves, by the
// C runtime's descriptor, handed to the caller as Qt files.

#include "Platform.Guard.h"

#include <QFile>
#include <QString>

#include <memory>

namespace platform {

// A QFile opened from a descriptor has no name of its own: this one answers the name it was
// opened by, so that whoever reports on it (a log that cannot be written) names it.
class NamedFile : public QFile {
public:
    explicit NamedFile(const QString& Name) : FName(Name) {}
    QString fileName() const override { return FName; }

private:
    QString FName;
};

// The hold of the file open for reading at Descriptor (taken over), read from its start as
// Path.
std::unique_ptr<FileHold> DescriptorFileHold(const QString& Path, int Descriptor);

inline void SetWhy(QString* Why, const QString& Text)
{
    if (Why)
        *Why = Text;
}

}  // namespace platform
