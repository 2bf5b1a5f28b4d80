#include "exchange/routeuploadstart.h"

#include "exchange/progressreport.h"
#include "exchange/routeupload.h"
#include "platform/services.h"

namespace tarvonel {

namespace {

// The main menu's progress line as the upload's progress: an empty text hides it.
class ProgressLine : public ProgressReport {
public:
    explicit ProgressLine(const std::function<void(const QString &)> &show) : m_show(show) {}
    void show(const QString &caption) override
    {
        if (m_show)
            m_show(caption);
    }
    void hide() override
    {
        if (m_show)
            m_show(QString());
    }

private:
    const std::function<void(const QString &)> &m_show;
};

} // namespace

void runRouteUpload(RouteUploadRequest &request)
{
    ProgressLine progress(request.showProgress);
    RouteUpload upload(request.state, request.services.prompts, request.services.clock, progress);
    if (upload.confirm())
        upload.run();
}

} // namespace tarvonel
