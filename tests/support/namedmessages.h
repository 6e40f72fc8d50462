#pragma once
// Every message that names a skin, as a function of the name: the tests
// hold each to quoting a name of any length as file text is, and the job
// benchmark times them on a name of millions of characters.
// Header-only, as only programs that link the app use it.
#include <QString>
#include <QVector>

#include "app/createskinjob.h"
#include "app/statusrules.h"
#include "colours/profileactions.h"
#include "skinmodel/skinmodel.h"

#include <functional>

namespace namedmessages {

using Message = std::function<QString(const QString &)>;

// longest: the bytes a zip's file name may take, for the refusals of a
// name too long.
inline QVector<Message> all(int longest = 248)
{
    using namespace createskinjob;
    const QString tessary = QStringLiteral("Tessary");
    return {
        [=](const QString &name) { return refusednametext(NameProblem::TessaryName, name, name, longest); },
        [=](const QString &name) { return refusednametext(NameProblem::NotAFileName, name, tessary, longest); },
        [=](const QString &name) { return refusednametext(NameProblem::TooLong, name, tessary, longest); },
        [=](const QString &name) { return refusedtessarytext(NameProblem::NotAFileName, name); },
        [](const QString &name) { return notinstalledtext(name); },
        [](const QString &name) { return overwritetext(name); },
        [](const QString &name) { return nomodulestext(name); },
        [](const QString &name) { return donetext(name); },
        [](const QString &name) { return statusrules::windowtitle("Tessary Extractor", name); },
        [](const QString &name) { return statusrules::statustext(false, true, name); },
        [](const QString &name) { return profilelabeltext(name); },
        [](const QString &name) { return profilesavedtext(name); },
        [](const QString &name) { return profileupdatedtext(name); },
        [](const QString &name) { return profilenotsavedtext(name, "/tmp/x.tycp", "Permission denied"); },
        // The Tessary skin's name in a run's failure.
        [](const QString &name) {
            SkinModel model;
            const SkinJobPaths paths("/home/dj/Documents/TYX", "/home/dj/Documents/Quorvelin", name, "My Skin");
            return CreateSkinJob(model, paths, {}).failuretext(CreateSkinJob::Failure::Prepare);
        },
    };
}

} // namespace namedmessages
