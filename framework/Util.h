#pragma once
// The framework's utility library, one namespace over three headers: sequences, lists and
// random choice; JSON documents, files and resources; digests and text transforms.
#include "framework/UtilHash.h"
#include "framework/UtilJson.h"
#include "framework/UtilLists.h"
