// The one source of the target that makes the precompiled Qt header
// (TessivarPrecompiledQt.cmake); the header is all it is built for.
