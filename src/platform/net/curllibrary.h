#pragma once

#include <curl/curl.h>

namespace tarvonel {

// libcurl's functions, found in the library when the first FTP client needs them rather than
// with the program's start: libcurl and the libraries it brings (TLS, Kerberos, LDAP, SSH) are
// many, and most runs of the program never send by FTP.
struct CurlLibrary {
    decltype(&::curl_global_init) global_init = nullptr;
    decltype(&::curl_easy_init) easy_init = nullptr;
    decltype(&::curl_easy_setopt) easy_setopt = nullptr;
    decltype(&::curl_easy_perform) easy_perform = nullptr;
    decltype(&::curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&::curl_easy_reset) easy_reset = nullptr;
    decltype(&::curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&::curl_easy_strerror) easy_strerror = nullptr;
    decltype(&::curl_slist_append) slist_append = nullptr;
    decltype(&::curl_slist_free_all) slist_free_all = nullptr;

    // Loads the library the first time (and runs its global set-up once); a library that cannot
    // be loaded, or lacks one of the functions, is error LibraryNotLoaded.
    static const CurlLibrary &get();
};

} // namespace tarvonel
