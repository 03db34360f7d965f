// Half a plug-in: the tests write its declaration into a copy, and it has no instance function.

static char declaration[256] = "<declaration>";

extern "C" __declspec(dllexport) const char *yx_plugin_query_verification_data()
{
    return declaration;
}
