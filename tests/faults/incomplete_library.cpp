// A library that stands where the loader looks for one of the system's, and holds none of its functions.
extern "C" int kavina_incomplete_library() {
    return 0;
}
