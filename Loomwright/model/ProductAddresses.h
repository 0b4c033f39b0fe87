#pragma once

// Sample addresses that new settings and the simple email start with; the operator replaces them.
#define QUILLON_PRODUCT_WEBSITE "https://www.quillonruvaz.example/"
#define QUILLON_PRODUCT_WEBAPP_PAGE "https://www.quillonruvaz.example/webapp/"
#define QUILLON_PRODUCT_LOGO "https://www.quillonruvaz.example/images/logo.png"
#define QUILLON_PRODUCT_SALES_EMAIL "sales@quillonruvaz.example"
#define QUILLON_PRODUCT_SAMPLE_ANIMATION "https://www.quillonruvaz.example/images/sample.gif"
