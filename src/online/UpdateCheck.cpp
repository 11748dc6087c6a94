/*
 * Runs one update check for a terminal command and writes the outcome to a text stream.
 * checkForUpdate builds a view model, checkOnce starts the check and waits until it has ended, and
 * then one of two printers reads the result back from the same model. The printers therefore have
 * to run after checkOnce, while the model is still alive.
 */
#include "online/UpdateCheck.h"

#include "cli/Command.h"
#include "cli/CommandApplication.h"
#include "update/UpdateViewModel.h"

#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <optional>

namespace tembrel {

namespace {

QString statusName(UpdateStatus::Kind kind) {
    switch (kind) {
    case UpdateStatus::Kind::available:
        return QStringLiteral("available");
    case UpdateStatus::Kind::failed:
        return QStringLiteral("failed");
    case UpdateStatus::Kind::upToDate:
        return QStringLiteral("upToDate");
    // Listed by name instead of under a default label, so that a compiler which checks enum
    // switches can point out a kind added later.
    case UpdateStatus::Kind::idle:
    case UpdateStatus::Kind::checking:
        break;
    }
    return QStringLiteral("unknown");
}

QJsonObject itemJson(const UpdateFeedItem& item) {
    QJsonObject object{{QStringLiteral("version"), item.version},
                       {QStringLiteral("downloadURL"), item.downloadURL.toString()},
                       {QStringLiteral("releaseNotes"), QJsonArray::fromStringList(item.releaseNotes)}};
    // An item without a build gets no key at all, not a null one, so whoever reads the JSON must
    // test for its presence; publishedAt works the same way.
    if (item.build)
        object.insert(QStringLiteral("build"), *item.build);
    if (item.publishedAt)
        object.insert(QStringLiteral("publishedAt"), item.publishedAt->toString(Qt::ISODate));
    return object;
}

void printJson(const UpdateViewModel& vm, QTextStream& out) {
    const UpdateStatus status = vm.status();
    QJsonObject object{{QStringLiteral("status"), statusName(status.kind())},
                       {QStringLiteral("statusText"), vm.statusText()},
                       {QStringLiteral("currentVersion"), AppVersion::shortVersion()},
                       {QStringLiteral("currentBuild"), AppVersion::build()}};
    if (status.item())
        object.insert(QStringLiteral("item"), itemJson(*status.item()));
    if (status.kind() == UpdateStatus::Kind::failed)
        object.insert(QStringLiteral("reason"), status.reason());
    // The compact form has no line breaks, so the object takes exactly one line of output.
    out << QJsonDocument(object).toJson(QJsonDocument::Compact) << '\n';
}

void printText(const UpdateViewModel& vm, QTextStream& out) {
    out << vm.statusText() << '\n';
    const std::optional<UpdateFeedItem> item = vm.availableItem();
    if (!item)
        return;
    out << "版本 " << item->version;
    if (item->build)
        out << "（构建 " << *item->build << "）";
    out << '\n' << "下载 " << item->downloadURL.toString() << '\n';
    if (item->publishedAt)
        out << "发布 " << item->publishedAt->toString(Qt::ISODate) << '\n';
    if (!item->releaseNotes.isEmpty()) {
        out << "更新说明：\n";
        for (const QString& note : item->releaseNotes)
            out << "  " << note << '\n';
    }
}

// Runs one check to its end on an event loop; the download's own time-outs bound the wait.
UpdateStatus checkOnce(UpdateViewModel& vm) {
    QEventLoop loop;
    QObject::connect(&vm, &UpdateViewModel::checkFinished, &loop, &QEventLoop::quit);
    vm.checkNow();
    // A check that ends inside checkNow() has already emitted its signal, and quitting a loop that
    // is not yet running does nothing; entering exec() then would wait forever.
    if (vm.isChecking())
        loop.exec();
    return vm.status();
}

} // namespace

int checkForUpdate(const QUrl& feed, bool json, QTextStream& out) {
    // Declared before the view model so that it is destroyed after it.
    const CommandApplication application;

    // A throw-away store: a check from the terminal must not postpone the application's own.
    UpdateViewModel vm(feed.isEmpty() ? UpdateViewModel::defaultFeedURL() : feed, {},
                       std::make_shared<MemoryUpdateDefaults>());
    const UpdateStatus status = checkOnce(vm);
    if (json)
        printJson(vm, out);
    else
        printText(vm, out);
    return status.kind() == UpdateStatus::Kind::failed ? failedStatus : doneStatus;
}

} // namespace tembrel
