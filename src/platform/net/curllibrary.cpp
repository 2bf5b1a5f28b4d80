/*
 * Opens libcurl at run time with dlopen and fills a CurlLibrary table with its function pointers;
 * get() does this under a mutex on its first successful call and hands back the same table
 * afterwards.
 */
#include "platform/net/curllibrary.h"

#include "platform/apperror.h"

#include <QString>
#include <dlfcn.h>
#include <mutex>

namespace tarvonel {

namespace {

template <typename Function> void find(void *library, const char *name, Function &function)
{
    // A missing symbol throws at once, so a table that load returns never holds a null pointer.
    function = reinterpret_cast<Function>(dlsym(library, name));
    if (!function)
        throw AppError(AppError::LibraryNotLoaded,
                       QStringLiteral("Error in loading DLL: libcurl lacks %1.").arg(QLatin1String(name)),
                       QStringLiteral("libcurl.so.4"));
}

CurlLibrary load()
{
    // The library stays loaded for the rest of the run.
    void *library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!library)
        throw AppError(AppError::LibraryNotLoaded, QStringLiteral("Error in loading DLL: libcurl cannot be loaded."),
                       QString::fromLocal8Bit(dlerror()));
    CurlLibrary curl;
    find(library, "curl_global_init", curl.global_init);
    find(library, "curl_easy_init", curl.easy_init);
    find(library, "curl_easy_setopt", curl.easy_setopt);
    find(library, "curl_easy_perform", curl.easy_perform);
    find(library, "curl_easy_getinfo", curl.easy_getinfo);
    find(library, "curl_easy_reset", curl.easy_reset);
    find(library, "curl_easy_cleanup", curl.easy_cleanup);
    find(library, "curl_easy_strerror", curl.easy_strerror);
    find(library, "curl_slist_append", curl.slist_append);
    find(library, "curl_slist_free_all", curl.slist_free_all);
    curl.global_init(CURL_GLOBAL_DEFAULT);
    return curl;
}

} // namespace

const CurlLibrary &CurlLibrary::get()
{
    static std::mutex guard;
    static CurlLibrary loaded;
    const std::lock_guard<std::mutex> lock(guard);
    // global_init stays null until a load succeeds, because load returns the table only after
    // every lookup and throws otherwise; a failed load is therefore tried again on the next call.
    if (!loaded.global_init)
        loaded = load(); // a failure is thrown again at the next try
    return loaded;
}

} // namespace tarvonel
