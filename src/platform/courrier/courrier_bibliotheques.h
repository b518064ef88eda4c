#pragma once
// libcurl loaded on the first send or mailbox use rather than at every program's start (with
// its TLS, LDAP, Kerberos, SSH... some thirty libraries). The layer calls it only through this
// table (internal to the layer; libsecret's is in courrier_trousseau.cpp, its only user).

#include <curl/curl.h>

#include <QString>

namespace album::courrier::interne {

struct Curl {
    decltype(&::curl_global_init) global_init;
    decltype(&::curl_easy_init) easy_init;
    decltype(&::curl_easy_setopt) easy_setopt;
    decltype(&::curl_easy_perform) easy_perform;
    decltype(&::curl_easy_getinfo) easy_getinfo;
    decltype(&::curl_easy_cleanup) easy_cleanup;
    decltype(&::curl_easy_send) easy_send;
    decltype(&::curl_easy_recv) easy_recv;
    decltype(&::curl_slist_append) slist_append;
    decltype(&::curl_slist_free_all) slist_free_all;
};

// libcurl's functions, loaded once per process; nullptr when it cannot be.
const Curl *curl();
// The detail of the layer's failure message when libcurl does not start: why it could not be
// loaded, in French, or "libcurl" when it was.
QString detailCurl();

} // namespace album::courrier::interne
